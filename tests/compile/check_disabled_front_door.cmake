# Compiles SOURCE to an object twice, with and without KIVTIMING_DISABLE, and
# lists the symbols each leaves undefined: with it, no entry point (Kiv...);
# without it, KivStartTimer and KivStopTimer, which shows that the check
# sees the calls when there are some. -O0, where nothing is left out by the
# optimiser.
#
#   cmake -DCOMPILER=<c++> -DNM=<nm> -DINCLUDE=<dir> -DSOURCE=<file>
#         -DWORK_DIR=<dir> -P check_disabled_front_door.cmake
cmake_policy(VERSION 3.25)

file(MAKE_DIRECTORY "${WORK_DIR}")
foreach(build disabled enabled)
  set(definition)
  if(build STREQUAL "disabled")
    set(definition -DKIVTIMING_DISABLE)
  endif()
  set(object "${WORK_DIR}/${build}.o")
  execute_process(
    COMMAND "${COMPILER}" -std=c++17 -O0 -Wall -Wextra -Werror ${definition}
            -I "${INCLUDE}" -c "${SOURCE}" -o "${object}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SOURCE} does not compile (${build}):\n${out}")
  endif()
  execute_process(COMMAND "${NM}" --undefined-only "${object}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE symbols
                  ERROR_VARIABLE symbols)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${object}:\n${symbols}")
  endif()
  string(REGEX MATCHALL "U Kiv[A-Za-z]+" calls "${symbols}")
  list(REMOVE_DUPLICATES calls)
  list(SORT calls)
  if(build STREQUAL "disabled" AND calls)
    message(FATAL_ERROR "with KIVTIMING_DISABLE the front door still calls: "
                        "${calls}")
  elseif(build STREQUAL "enabled" AND
         NOT calls STREQUAL "U KivStartTimer;U KivStopTimer")
    message(FATAL_ERROR "without KIVTIMING_DISABLE the calls seen are "
                        "\"${calls}\", not KivStartTimer and KivStopTimer")
  endif()
endforeach()
message(STATUS "KIVTIMING_DISABLE: the front door calls no entry point")
