# Runs roadstop-sim on an open station with a full tank and checks that its
# report agrees with the pump's prices: 4 coins a unit of fuel, +20 RP a car
# served, -10 RP a car refused or left unserved, +5 RP a vending purchase. The
# forecourt's litter keeps walk-in customers away. Fuel the player orders is
# paid at 2 coins a unit on delivery, the only coins the station loses here.
include(${CMAKE_CURRENT_LIST_DIR}/run_sim.cmake)
run_sim(600 petrol=100)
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
