# Plays a scenario script headless on a fresh store:
#   cmake -DROADSTOP=... -DSCRIPT=... -DDATA_DIR=... [-DEXPECT_FAILURE="text"]
#         [-DRESTART_SCRIPT=...] -P run_scenario.cmake
# Without EXPECT_FAILURE the script must pass; with it, it must fail and say that text. A restart
# script is then played by a new start of the game on the same data folder, and must pass too.
file(REMOVE_RECURSE ${DATA_DIR})
execute_process(COMMAND ${ROADSTOP} --headless --seed 1 --data-dir ${DATA_DIR} --script ${SCRIPT}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT DEFINED EXPECT_FAILURE)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the script failed (${result}):\n${err}")
  endif()
  if(DEFINED RESTART_SCRIPT)
    # The game starts again on what the first half saved.
    execute_process(COMMAND ${ROADSTOP} --headless --seed 1 --data-dir ${DATA_DIR}
                            --script ${RESTART_SCRIPT}
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "the second half, after the restart, failed (${result}):\n${err}")
    endif()
  endif()
  return()
endif()
if(result EQUAL 0)
  message(FATAL_ERROR "the script was expected to fail but passed")
endif()
string(FIND "${err}" "${EXPECT_FAILURE}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the failure did not say '${EXPECT_FAILURE}':\n${err}")
endif()
