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
# --seconds 0 builds the scene and runs it for one frame: the station's texts are set.
execute_process(COMMAND ${ROADSTOP} --headless --seconds 0 --seed 1 --data-dir ${DATA_DIR}
                        --scene GasStation --trace ${DATA_DIR}/zero.txt
                RESULT_VARIABLE result)
file(READ ${DATA_DIR}/zero.txt zero)
if(NOT result EQUAL 0 OR NOT zero MATCHES "text VendingUnlockTitle")
  message(FATAL_ERROR "--seconds 0 ran no frame of the station (${result}):\n${zero}")
endif()
execute_process(COMMAND ${ROADSTOP} --headless --seconds nope RESULT_VARIABLE bad
                ERROR_VARIABLE said)
if(bad EQUAL 0 OR NOT said MATCHES "nope")
  message(FATAL_ERROR "a bad option was not refused clearly: ${bad} ${said}")
endif()

# A broken data file stops the game at once with a message naming it, and the
# saved game of the first run stays as it was.
set(broken ${DATA_DIR}-broken-data)
file(REMOVE_RECURSE ${broken})
file(WRITE ${broken}/catalogue.json "{ \"licenses\": [ ")
file(SHA256 ${DATA_DIR}/roadstop.db saved_before)
execute_process(COMMAND ${CMAKE_COMMAND} -E env ROADSTOP_DATA_DIR=${broken}
                        ${ROADSTOP} --headless --seconds 1 --data-dir ${DATA_DIR}
                RESULT_VARIABLE refused ERROR_VARIABLE said)
file(SHA256 ${DATA_DIR}/roadstop.db saved_after)
if(NOT refused EQUAL 1 OR NOT said MATCHES "catalogue.json")
  message(FATAL_ERROR "a broken catalogue was not refused clearly: ${refused} ${said}")
endif()
if(NOT saved_before STREQUAL saved_after)
  message(FATAL_ERROR "a broken catalogue changed the saved game")
endif()

# The settings file and a folder in a data file's place are checked at start too, named.
foreach(case IN ITEMS settings folder)
  set(bad ${DATA_DIR}-bad-${case})
  file(REMOVE_RECURSE ${bad})
  file(COPY ${ROADSTOP_DATA_SOURCE}/ DESTINATION ${bad})
  if(case STREQUAL "settings")
    file(WRITE ${bad}/settings.json "{ \"dateServiceUrl\": 8471, \"privacyPolicyUrl\": \"\" }")
    set(named "settings.json has \"dateServiceUrl\" as 8471, not a text")
  else()
    file(REMOVE ${bad}/sections.json)
    file(MAKE_DIRECTORY ${bad}/sections.json)
    set(named "sections.json is a folder, not a file")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ROADSTOP_DATA_DIR=${bad}
                          ${ROADSTOP} --headless --seconds 1 --data-dir ${DATA_DIR}
                  RESULT_VARIABLE refused ERROR_VARIABLE said)
  string(FIND "${said}" "${named}" found)
  if(NOT refused EQUAL 1 OR found EQUAL -1)
    message(FATAL_ERROR "a broken data file (${case}) was not refused clearly: ${refused} ${said}")
  endif()
endforeach()

# SIGTERM ends a run left going in real time cleanly: exit 0 and the --set entry committed. The
# signal comes well after start-up, which a loaded machine with the sanitizers can stretch.
set(stopped ${DATA_DIR}-stopped)
file(REMOVE_RECURSE ${stopped})
execute_process(COMMAND timeout --preserve-status -s TERM 8
                        ${ROADSTOP} --headless --seed 1 --data-dir ${stopped} --set Coins=4321
                RESULT_VARIABLE result ERROR_VARIABLE said)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "roadstop did not end cleanly on SIGTERM (${result}): ${said}")
endif()
file(WRITE ${stopped}/check.txt "expect-key Coins 4321\n")
execute_process(COMMAND ${ROADSTOP} --headless --seed 1 --data-dir ${stopped}
                        --script ${stopped}/check.txt
                RESULT_VARIABLE result ERROR_VARIABLE said)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the store did not keep what was written before SIGTERM: ${said}")
endif()

# A script that --seconds cuts short checked less than it says: a failure naming the line.
file(WRITE ${stopped}/long.txt "wait 1\nwait 600\nexpect-key Coins 4321\n")
execute_process(COMMAND ${ROADSTOP} --headless --seconds 2 --seed 1 --data-dir ${stopped}
                        --script ${stopped}/long.txt
                RESULT_VARIABLE result ERROR_VARIABLE said)
if(result EQUAL 0 OR NOT said MATCHES "long.txt:2: --seconds 2 ran out")
  message(FATAL_ERROR "a script cut short by --seconds passed (${result}): ${said}")
endif()
