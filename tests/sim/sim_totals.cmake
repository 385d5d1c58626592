# Runs roadstop-sim on an open station with a full tank and checks that its
# report agrees with the pump's prices: 4 coins a unit of fuel, +20 RP a car
# served, -10 RP a car refused or left unserved, +5 RP a vending purchase. The
# forecourt's litter keeps walk-in customers away. Fuel the player orders is
# paid at 2 coins a unit on delivery, the only coins the station loses here.
file(REMOVE_RECURSE ${DATA_DIR})
execute_process(
  COMMAND ${SIM} --seconds 600 --seed 1 --data-dir ${DATA_DIR} --report ${DATA_DIR}/report.json
          --set FirstAnimation=1 --set BasketOrder=1 --set FirstTask=1 --set BarCodeOrder=1
          --set SecondTask=1 --set thirdTask=1 --set AllTask=1 --set Handle=1 --set petrol=100
          --set Trash=10
  RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "roadstop-sim failed (${result}):\n${err}")
endif()
file(READ ${DATA_DIR}/report.json report)
foreach(count "cars served" "cars refused" "cars left unserved" "fuel sold" "coins earned"
              "coins lost" "rp earned" "rp lost" "vending purchases")
  string(JSON value GET "${report}" counts "${count}")
  string(REPLACE " " "_" name "${count}")
  set(${name} ${value})
endforeach()
if(cars_served LESS 5)
  message(FATAL_ERROR "the built-in player served only ${cars_served} cars in 600 s")
endif()
math(EXPR coins "4 * ${fuel_sold}")
math(EXPR earned "20 * ${cars_served} + 5 * ${vending_purchases}")
math(EXPR lost "10 * (${cars_refused} + ${cars_left_unserved})")
if(NOT coins_earned EQUAL coins OR NOT rp_earned EQUAL earned OR NOT rp_lost EQUAL lost)
  message(FATAL_ERROR "the report disagrees with the prices: ${report}")
endif()
string(JSON petrol GET "${report}" store petrol)
math(EXPR left "100 - ${fuel_sold} + ${coins_lost} / 2")
if(NOT petrol EQUAL left)
  message(FATAL_ERROR "the tank holds ${petrol}, not 100 - ${fuel_sold} + ${coins_lost} / 2")
endif()
