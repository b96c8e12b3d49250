# Starts WRITERS copies of the append host at once on one fresh file, then
# checks that no line of theirs was torn apart by another's.
#
#   cmake -DHOST=<exe> -DFILE=<file> -DWRITERS=<n>
#         -DREPORTS=<n> -P run_concurrent_appends.cmake
cmake_policy(VERSION 3.25)

file(REMOVE "${FILE}")
file(GLOB marks "${FILE}.ready*")
if(marks)
  file(REMOVE ${marks})
endif()

# execute_process runs all of its commands at the same time.
set(commands)
math(EXPR last "${WRITERS} - 1")
foreach(writer RANGE ${last})
  list(APPEND commands COMMAND "${HOST}" write "${FILE}"
       ${writer} ${WRITERS} ${REPORTS})
endforeach()
execute_process(${commands} RESULTS_VARIABLE statuses)
foreach(status IN LISTS statuses)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "a writer failed: ${statuses}")
  endif()
endforeach()

execute_process(COMMAND "${HOST}" check "${FILE}" ${WRITERS}
                        ${REPORTS}
                RESULT_VARIABLE status)
file(GLOB marks "${FILE}.ready*")
file(REMOVE ${marks})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the writers' lines are not all whole (${status})")
endif()
file(REMOVE "${FILE}")
