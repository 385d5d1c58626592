# Runs roadstop-sim with --invariants on a busy station (cars, the store, a low tank the player
# reorders for): every frame must keep each car's one outcome, coins, fuel and cash never
# negative, and the money equal to what was counted.
file(REMOVE_RECURSE ${DATA_DIR})
execute_process(
  COMMAND ${SIM} --invariants --seconds 180 --seed 1 --data-dir ${DATA_DIR}
          --report ${DATA_DIR}/report.json
          --set FirstAnimation=1 --set BasketOrder=1 --set FirstTask=1 --set BarCodeOrder=1
          --set SecondTask=1 --set thirdTask=1 --set AllTask=1 --set Handle=1 --set Trash=10
          --set petrol=12 --set StartCash=1 --set cash=100 --set TutorialShown=1
  RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  string(REGEX MATCH "invariant broken[^\n]*" broken "${err}")
  message(FATAL_ERROR "roadstop-sim --invariants failed (${result}): ${broken}")
endif()
file(READ ${DATA_DIR}/report.json report)
string(JSON served GET "${report}" counts "cars served")
string(JSON shoppers GET "${report}" counts "shoppers served")
if(served LESS 2 OR shoppers LESS 5)
  message(FATAL_ERROR "too quiet a station to check much: ${served} cars, ${shoppers} shoppers")
endif()
