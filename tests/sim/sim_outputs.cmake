# Every output roadstop-sim was asked to write is checked: a report or trace that cannot be
# written is an error and a non-zero exit, and a store holding bytes that are not UTF-8 still
# gets its report.
file(REMOVE_RECURSE ${DATA_DIR})
foreach(output "--report;/dev/full" "--trace;/dev/full")
  execute_process(COMMAND ${SIM} --seconds 1 --seed 1 --data-dir ${DATA_DIR} ${output}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE said)
  if(result EQUAL 0 OR NOT said MATCHES "cannot write")
    message(FATAL_ERROR "roadstop-sim ${output} on a full disk exited ${result}: ${said}")
  endif()
endforeach()

execute_process(
  COMMAND sh -c "exec \"$0\" --seconds 1 --seed 1 --data-dir \"$1\" --report \"$1/report.json\" \
                 --set \"$(printf 'Shelf\\377Name=Crisps\\376')\"" ${SIM} ${DATA_DIR}
  RESULT_VARIABLE result ERROR_VARIABLE said)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "roadstop-sim failed on a key that is not UTF-8 (${result}): ${said}")
endif()
file(READ ${DATA_DIR}/report.json report)
string(JSON seconds GET "${report}" game_seconds)
string(FIND "${report}" "Crisps" crisps)
if(crisps LESS 0)
  message(FATAL_ERROR "the report lost the entry that is not UTF-8: ${report}")
endif()
