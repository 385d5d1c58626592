# Shared by the simulator's tests: runs roadstop-sim for SECONDS on a fresh
# data folder with the open station's task flags and the given --set entries,
# and reads the report into `report`, and each count of its "counts" into a
# variable named after it with blanks as underscores ("cars served" ->
# cars_served). Called with include() after setting SIM and DATA_DIR; options
# for the simulator itself go in SIM_OPTIONS. A failed run is reported with its
# "invariant broken" line when it has one, else with all it wrote.
function(run_sim seconds)
  file(REMOVE_RECURSE ${DATA_DIR})
  set(settings)
  foreach(entry IN LISTS ARGN)
    list(APPEND settings --set ${entry})
  endforeach()
  execute_process(
    COMMAND ${SIM} ${SIM_OPTIONS} --seconds ${seconds} --seed 1 --data-dir ${DATA_DIR}
            --report ${DATA_DIR}/report.json
            --set FirstAnimation=1 --set BasketOrder=1 --set FirstTask=1 --set BarCodeOrder=1
            --set SecondTask=1 --set thirdTask=1 --set AllTask=1 --set Handle=1 --set Trash=10
            ${settings}
    RESULT_VARIABLE result ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    string(REGEX MATCH "invariant broken[^\n]*" broken "${err}")
    if(broken)
      set(err "${broken}")
    endif()
    message(FATAL_ERROR "roadstop-sim failed (${result}):\n${err}")
  endif()
  file(READ ${DATA_DIR}/report.json report)
  set(report "${report}" PARENT_SCOPE)
  string(JSON length LENGTH "${report}" counts)
  math(EXPR last "${length} - 1")
  foreach(i RANGE ${last})
    string(JSON count MEMBER "${report}" counts ${i})
    string(JSON value GET "${report}" counts "${count}")
    string(REPLACE " " "_" name "${count}")
    set(${name} ${value} PARENT_SCOPE)
  endforeach()
endfunction()
