# Runs roadstop-sim with the car wash bought, which its player never works,
# and checks that the report lists the lost customers by reason: the wash
# customers under "no one at the car wash", and as many cars lost by reason
# as the counts have cars refused and left unserved.
include(${CMAKE_CURRENT_LIST_DIR}/run_sim.cmake)
run_sim(400 petrol=100 WaterModeUnlock=1)

function(group_total group out)
  set(total 0)
  string(JSON causes ERROR_VARIABLE missing GET "${report}" lost_customers "${group}")
  if(NOT missing)
    string(JSON length LENGTH "${causes}")
    math(EXPR last "${length} - 1")
    foreach(i RANGE ${last})
      string(JSON cause MEMBER "${causes}" ${i})
      string(JSON count GET "${causes}" "${cause}")
      math(EXPR total "${total} + ${count}")
    endforeach()
  endif()
  set(${out} ${total} PARENT_SCOPE)
endfunction()

string(JSON at_wash ERROR_VARIABLE missing GET "${report}" lost_customers "car left unserved"
       "no one at the car wash")
if(missing OR at_wash LESS 1)
  message(FATAL_ERROR "no wash customer lost for no one at the car wash: ${report}")
endif()
group_total("car left unserved" left)
group_total("car refused" refused)
if(NOT left EQUAL cars_left_unserved OR NOT refused EQUAL cars_refused)
  message(FATAL_ERROR "lost customers by reason (${left} left, ${refused} refused) disagree "
                      "with the counts (${cars_left_unserved}, ${cars_refused}): ${report}")
endif()
