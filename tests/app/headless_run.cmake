# Runs `roadstop --headless --seconds 5 --data-dir DIR` on an empty folder and
# checks that it exits 0 and leaves the store file there.
file(REMOVE_RECURSE ${DATA_DIR})
execute_process(COMMAND ${ROADSTOP} --headless --seconds 5 --seed 1 --data-dir ${DATA_DIR}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "roadstop exited with ${result}")
endif()
if(NOT EXISTS ${DATA_DIR}/roadstop.db)
  message(FATAL_ERROR "roadstop left no store file in ${DATA_DIR}")
endif()
execute_process(COMMAND ${ROADSTOP} --headless --seconds nope RESULT_VARIABLE bad
                ERROR_VARIABLE said)
if(bad EQUAL 0 OR NOT said MATCHES "nope")
  message(FATAL_ERROR "a bad option was not refused clearly: ${bad} ${said}")
endif()
