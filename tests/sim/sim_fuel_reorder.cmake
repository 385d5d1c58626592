# Runs roadstop-sim on an open station whose tank is nearly empty: the
# built-in player orders fuel on the office computer and opens the truck's
# tap, so no car is refused for want of fuel, and every fuel car that came
# ends with exactly one outcome (one may still be on the road at the end).
file(REMOVE_RECURSE ${DATA_DIR})
execute_process(
  COMMAND ${SIM} --seconds 900 --seed 1 --data-dir ${DATA_DIR} --report ${DATA_DIR}/report.json
          --set FirstAnimation=1 --set BasketOrder=1 --set FirstTask=1 --set BarCodeOrder=1
          --set SecondTask=1 --set thirdTask=1 --set AllTask=1 --set Handle=1 --set petrol=12
          --set Trash=10
  RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "roadstop-sim failed (${result}):\n${err}")
endif()
file(READ ${DATA_DIR}/report.json report)
foreach(count "cars spawned" "cars served" "cars refused" "cars left unserved" "fuel sold"
              "coins lost")
  string(JSON value GET "${report}" counts "${count}")
  string(REPLACE " " "_" name "${count}")
  set(${name} ${value})
endforeach()
if(NOT cars_refused EQUAL 0 OR fuel_sold LESS 30 OR coins_lost LESS 20)
  message(FATAL_ERROR "fuel was not reordered as the tank ran low: ${report}")
endif()
math(EXPR outcomes "${cars_served} + ${cars_refused} + ${cars_left_unserved}")
math(EXPR open "${cars_spawned} - ${outcomes}")
if(open LESS 0 OR open GREATER 1)
  message(FATAL_ERROR "${cars_spawned} cars came and ${outcomes} outcomes were counted: ${report}")
endif()
