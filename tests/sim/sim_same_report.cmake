# Ten minutes on the busy station (task chain done, station on, the car wash and the four
# vending machines bought, fuel and stock full), seed 1, must give the report recorded in
# busy_station_600s.json, entry for entry: the engine's shortcuts (the index, the physics that
# works only where something moved) may make the game faster, never play differently. Only the
# wall time and the real-time factor may differ. After a change that is meant to alter play,
# record the file again from a run of this line and say why in the commit.
file(REMOVE_RECURSE ${DATA_DIR})
set(busy)
foreach(entry FirstAnimation=1 BasketOrder=1 FirstTask=1 BarCodeOrder=1 SecondTask=1 thirdTask=1
              AllTask=1 Handle=1 petrol=100 shopstock=10 WaterModeUnlock=1
              VendingMachineUnlock0=1 VendingMachineUnlock1=1 VendingMachineUnlock2=1
              VendingMachineUnlock3=1)
  list(APPEND busy --set ${entry})
endforeach()
execute_process(
  COMMAND ${SIM} --seconds 600 --seed 1 --data-dir ${DATA_DIR} --report ${DATA_DIR}/report.json
          ${busy}
  RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "roadstop-sim failed (${result}):\n${err}")
endif()
file(READ ${DATA_DIR}/report.json report)
file(STRINGS ${DATA_DIR}/report.json got)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/busy_station_600s.json recorded)
list(FILTER got EXCLUDE REGEX "\"(wall_seconds|real_time_factor)\"")
list(LENGTH got got_lines)
list(LENGTH recorded recorded_lines)
if(NOT got_lines EQUAL recorded_lines)
  message(FATAL_ERROR "the report has ${got_lines} lines, the recorded one ${recorded_lines}:\n${report}")
endif()
math(EXPR last "${got_lines} - 1")
foreach(i RANGE ${last})
  list(GET got ${i} line)
  list(GET recorded ${i} expected)
  if(NOT line STREQUAL expected)
    message(FATAL_ERROR "line ${i} of the report differs from the recorded one:\n"
                        "  got:      ${line}\n  recorded: ${expected}")
  endif()
endforeach()
