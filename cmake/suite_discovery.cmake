# Run at CTest's start (one line of a directory's TEST_INCLUDE_FILES): lists a test program's
# suites under Wine and adds one CTest test a group of suites, each running its cases in one
# process. A Wine start costs over a second, so a process a case would spend most of the run
# starting processes. The list is made again only when the program, or this file, is newer.
#
# Set by the includer: QM_EXE, QM_EMULATOR (a list), QM_NAME, QM_WORKDIR, QM_LIST_FILE, QM_PROPERTIES
# (pairs for set_tests_properties), QM_GROUP_CASES.
if(NOT EXISTS "${QM_EXE}")
  add_test(${QM_NAME}.NOT_BUILT ${CMAKE_COMMAND} -E false)
  return()
endif()
if(NOT EXISTS "${QM_LIST_FILE}" OR "${QM_EXE}" IS_NEWER_THAN "${QM_LIST_FILE}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${QM_LIST_FILE}")
  execute_process(COMMAND ${QM_EMULATOR} "${QM_EXE}" --gtest_list_tests
    WORKING_DIRECTORY "${QM_WORKDIR}" TIMEOUT 120
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    # A test that fails names the program; its output tells why.
    file(WRITE "${QM_LIST_FILE}.failed" "${result}\n${listing}\n${errors}")
    add_test(${QM_NAME}.LISTING_FAILED ${CMAKE_COMMAND} -E cat "${QM_LIST_FILE}.failed")
    set_tests_properties(${QM_NAME}.LISTING_FAILED PROPERTIES WILL_FAIL FALSE
      FAIL_REGULAR_EXPRESSION ".")
    return()
  endif()
  string(REPLACE "\r" "" listing "${listing}")
  string(REPLACE ";" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites)
  set(counts)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z0-9_/]+)\\.( |$)")
      list(APPEND suites "${CMAKE_MATCH_1}")
      list(APPEND counts 0)
    elseif(line MATCHES "^  [A-Za-z0-9_]" AND suites)
      list(LENGTH counts n)
      math(EXPR last "${n} - 1")
      list(GET counts ${last} c)
      math(EXPR c "${c} + 1")
      list(REMOVE_AT counts ${last})
      list(APPEND counts ${c})
    endif()
  endforeach()
  # Small suites share a process: a Wine start costs a second or more (several under an emulator),
  # more than many a small suite takes. Neighbouring suites are joined until a group holds
  # QM_GROUP_CASES cases; a suite that large runs on its own. Suites must not depend on what ran
  # before them, so any grouping gives the same result.
  set(script "")
  set(group "")
  set(group_cases 0)
  list(LENGTH suites n)
  set(i 0)
  foreach(suite IN LISTS suites)
    list(GET counts ${i} cases)
    math(EXPR i "${i} + 1")
    list(APPEND group "${suite}")
    math(EXPR group_cases "${group_cases} + ${cases}")
    if(group_cases LESS QM_GROUP_CASES AND i LESS n)
      continue()
    endif()
    list(JOIN group "+" shown)
    string(REPLACE "/" "_" shown "${shown}")
    list(JOIN group ".*:" filter)
    string(APPEND script "add_test([==[${QM_NAME}.${shown}]==] @EMULATOR@ [==[${QM_EXE}]==] [==[--gtest_filter=${filter}.*]==])\n")
    # Larger groups start first; CTest keeps measured costs after the first run.
    string(APPEND script "set_tests_properties([==[${QM_NAME}.${shown}]==] PROPERTIES WORKING_DIRECTORY [==[${QM_WORKDIR}]==] COST ${group_cases} @PROPERTIES@)\n")
    set(group "")
    set(group_cases 0)
  endforeach()
  file(WRITE "${QM_LIST_FILE}" "${script}")
endif()
file(READ "${QM_LIST_FILE}" script)
set(emulator "")
foreach(part IN LISTS QM_EMULATOR)
  string(APPEND emulator " [==[${part}]==]")
endforeach()
set(properties "")
foreach(part IN LISTS QM_PROPERTIES)
  string(APPEND properties " [==[${part}]==]")
endforeach()
string(REPLACE "@EMULATOR@" "${emulator}" script "${script}")
string(REPLACE "@PROPERTIES@" "${properties}" script "${script}")
file(WRITE "${QM_LIST_FILE}.ctest" "${script}")
include("${QM_LIST_FILE}.ctest")
