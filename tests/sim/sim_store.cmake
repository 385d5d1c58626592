# Runs roadstop-sim on an open station whose store starts with one shelf slot
# of water, and checks that the built-in player worked the store end to end:
# shoppers served at the counter, more units sold than the shelf first held
# (so a reorder was paid, delivered and shelved), and the store cash the
# report counts agrees with the cash in the store file.
set(start_cash 100)
set(start_water 18)
include(${CMAKE_CURRENT_LIST_DIR}/run_sim.cmake)
run_sim(240 petrol=100 StartCash=1 cash=${start_cash} TutorialShown=1 0/0P=0 0/0L=0
        0/0itemsAvailable=${start_water})
string(JSON stumbles GET "${report}" sim_player_stumbles)
string(JSON end_cash GET "${report}" store cash)

if(shoppers_served LESS 5)
  message(FATAL_ERROR "the built-in player served only ${shoppers_served} of "
                      "${shoppers_arrived} shoppers in 240 s")
endif()
if(NOT units_sold GREATER ${start_water})
  message(FATAL_ERROR "${units_sold} units sold: no reorder reached the shelves")
endif()
if(NOT stumbles EQUAL 0)
  message(FATAL_ERROR "the built-in player stumbled ${stumbles} times:\n${err}")
endif()
math(EXPR xp "5 * ${shoppers_served}")
if(NOT shop_xp_earned EQUAL xp)
  message(FATAL_ERROR "${shop_xp_earned} shop xp for ${shoppers_served} sales")
endif()
# CMake's arithmetic is whole numbers: the cash is compared in cents.
foreach(amount start_cash end_cash store_cash_earned store_cash_spent_on_goods
               store_cash_spent_on_furniture store_cash_spent_on_licences
               store_cash_spent_on_sections)
  if(${amount} MATCHES "^([0-9]+)(\\.([0-9]*))?$")
    string(SUBSTRING "${CMAKE_MATCH_3}00" 0 2 cents)
    math(EXPR ${amount}_cents "${CMAKE_MATCH_1} * 100 + ${cents}")
  else()
    message(FATAL_ERROR "${amount} is ${${amount}}, not an amount of money")
  endif()
endforeach()
math(EXPR expected "${start_cash_cents} + ${store_cash_earned_cents} - ${store_cash_spent_on_goods_cents} - ${store_cash_spent_on_furniture_cents} - ${store_cash_spent_on_licences_cents} - ${store_cash_spent_on_sections_cents}")
math(EXPR off "${end_cash_cents} - ${expected}")
if(off GREATER 1 OR off LESS -1)
  message(FATAL_ERROR "the store holds ${end_cash} in cash, not ${start_cash} + "
                      "${store_cash_earned} - what the orders cost: ${report}")
endif()
