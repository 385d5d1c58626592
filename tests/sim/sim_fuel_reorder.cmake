# Runs roadstop-sim on an open station whose tank is nearly empty: the
# built-in player orders fuel on the office computer and opens the truck's
# tap, so no car is refused for want of fuel, and every fuel car that came
# ends with exactly one outcome (one may still be on the road at the end).
include(${CMAKE_CURRENT_LIST_DIR}/run_sim.cmake)
run_sim(900 petrol=12)
if(NOT cars_refused EQUAL 0 OR fuel_sold LESS 30 OR coins_lost LESS 20)
  message(FATAL_ERROR "fuel was not reordered as the tank ran low: ${report}")
endif()
math(EXPR outcomes "${cars_served} + ${cars_refused} + ${cars_left_unserved}")
math(EXPR open "${cars_spawned} - ${outcomes}")
if(open LESS 0 OR open GREATER 1)
  message(FATAL_ERROR "${cars_spawned} cars came and ${outcomes} outcomes were counted: ${report}")
endif()
