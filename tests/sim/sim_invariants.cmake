# Runs roadstop-sim with --invariants on a busy station (cars, the store, a low tank the player
# reorders for): every frame must keep each car's one outcome, coins, fuel and cash never
# negative, and the money equal to what was counted.
include(${CMAKE_CURRENT_LIST_DIR}/run_sim.cmake)
set(SIM_OPTIONS --invariants)
run_sim(180 petrol=12 StartCash=1 cash=100 TutorialShown=1)
if(cars_served LESS 2 OR shoppers_served LESS 5)
  message(FATAL_ERROR
          "too quiet a station to check much: ${cars_served} cars, ${shoppers_served} shoppers")
endif()
