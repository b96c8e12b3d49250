# Decides which optional parts are built: the tests, the benchmarks, the
# kivreport tool and the fuzzers. The library itself needs only CMake and a
# C++ compiler; each part needs more:
#
#   KIVTIMING_BUILD_TESTS       GoogleTest and GoogleMock (find_package(GTest)),
#                               or KIVTIMING_GTEST_SOURCE_DIR
#   KIVTIMING_BUILD_BENCHMARKS  Google Benchmark (find_package(benchmark))
#   KIVTIMING_BUILD_TOOLS       CLI11 and nlohmann_json
#   KIVTIMING_BUILD_FUZZERS     Clang, with CMAKE_CXX_FLAGS holding
#                               -fsanitize=fuzzer-no-link (the fuzz preset)
#
# Each option is AUTO, ON or OFF. AUTO (the default of a top-level build)
# builds the part when what it needs is found and otherwise leaves it out,
# with one status line naming what was left out and why; ON makes a missing
# need an error; OFF leaves the part out. Below the top level every part is
# OFF unless asked for.
#
# Afterwards each option name also holds a plain ON or OFF, as a normal
# variable over the cache entry, so that `if(KIVTIMING_BUILD_TESTS)` in the
# list files below means "is built".

if(PROJECT_IS_TOP_LEVEL)
  set(kivtiming_part_default AUTO)
else()
  set(kivtiming_part_default OFF)
endif()

# kivtiming_part_option(<option> <help>): a cache entry with AUTO/ON/OFF.
function(kivtiming_part_option option help)
  set(${option} "${kivtiming_part_default}" CACHE STRING
      "${help}: AUTO (when found), ON (required) or OFF")
  set_property(CACHE ${option} PROPERTY STRINGS AUTO ON OFF)
endfunction()

kivtiming_part_option(KIVTIMING_BUILD_TESTS "Build the test suite (GoogleTest)")
kivtiming_part_option(KIVTIMING_BUILD_BENCHMARKS
                      "Build the benchmarks (Google Benchmark)")
kivtiming_part_option(KIVTIMING_BUILD_TOOLS
                      "Build the kivreport tool (CLI11, nlohmann_json)")
set(KIVTIMING_BUILD_FUZZERS OFF CACHE STRING
    "Build the libFuzzer targets (Clang, fuzzer-instrumented flags): AUTO, ON or OFF")
set_property(CACHE KIVTIMING_BUILD_FUZZERS PROPERTY STRINGS AUTO ON OFF)

set(kivtiming_left_out)

# kivtiming_resolve_part(<option> <what> <missing>): turns the option into
# ON or OFF, given the list of needs that were not found.
macro(kivtiming_resolve_part option what missing)
  string(TOUPPER "${${option}}" kivtiming_request)
  if(kivtiming_request STREQUAL "AUTO")
    if("${missing}" STREQUAL "")
      set(${option} ON)
    else()
      set(${option} OFF)
      string(REPLACE ";" ", " kivtiming_why "${missing}")
      list(APPEND kivtiming_left_out "${what} (not found: ${kivtiming_why})")
    endif()
  elseif(${option})
    if(NOT "${missing}" STREQUAL "")
      string(REPLACE ";" ", " kivtiming_why "${missing}")
      message(FATAL_ERROR "${option} is ${${option}}, but what ${what} "
                          "needs was not found: ${kivtiming_why}. Install it, "
                          "or set ${option} to AUTO or OFF.")
    endif()
    set(${option} ON)
  else()
    set(${option} OFF)
  endif()
endmacro()

# kivtiming_find_quietly(<list of missing> <name> <find_package args>...):
# looks a package up only when its part may be built.
macro(kivtiming_find_quietly missing name)
  find_package(${name} ${ARGN} QUIET)
  if(NOT ${name}_FOUND)
    list(APPEND ${missing} ${name})
  endif()
endmacro()

set(kivtiming_missing)
if(KIVTIMING_BUILD_TESTS AND NOT KIVTIMING_GTEST_SOURCE_DIR)
  kivtiming_find_quietly(kivtiming_missing GTest)
  # The tool's tests use GoogleMock, a package of its own on Debian.
  if(GTest_FOUND AND NOT TARGET GTest::gmock)
    list(APPEND kivtiming_missing GMock)
  endif()
endif()
kivtiming_resolve_part(KIVTIMING_BUILD_TESTS "tests" "${kivtiming_missing}")

set(kivtiming_missing)
if(KIVTIMING_BUILD_BENCHMARKS)
  kivtiming_find_quietly(kivtiming_missing benchmark)
endif()
kivtiming_resolve_part(KIVTIMING_BUILD_BENCHMARKS "benchmarks"
                       "${kivtiming_missing}")

set(kivtiming_missing)
if(KIVTIMING_BUILD_TOOLS)
  kivtiming_find_quietly(kivtiming_missing CLI11 CONFIG)
  kivtiming_find_quietly(kivtiming_missing nlohmann_json 3.2 CONFIG)
endif()
kivtiming_resolve_part(KIVTIMING_BUILD_TOOLS "kivreport" "${kivtiming_missing}")

# A fuzzer is only worth its run on a build instrumented for coverage.
set(kivtiming_missing)
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  list(APPEND kivtiming_missing "Clang")
elseif(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*fuzzer")
  list(APPEND kivtiming_missing "-fsanitize=fuzzer-no-link in CMAKE_CXX_FLAGS")
endif()
kivtiming_resolve_part(KIVTIMING_BUILD_FUZZERS "fuzzers" "${kivtiming_missing}")

if(kivtiming_left_out)
  string(REPLACE ";" "; " kivtiming_left_out "${kivtiming_left_out}")
  message(STATUS "KivTiming: left out ${kivtiming_left_out}")
endif()
