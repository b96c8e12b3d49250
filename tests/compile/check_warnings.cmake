# Compiles SOURCE with -Wall and checks that the compiler warns on every line
# marked "// discarded" and on no other line.
#
#   cmake -DCOMPILER=<c++> -DINCLUDE=<dir> -DSOURCE=<file> -P check_warnings.cmake
cmake_policy(VERSION 3.25)

execute_process(
  COMMAND "${COMPILER}" -std=c++17 -Wall -fsyntax-only -I "${INCLUDE}"
          "${SOURCE}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SOURCE} does not compile:\n${out}")
endif()

get_filename_component(file_name "${SOURCE}" NAME)
file(STRINGS "${SOURCE}" lines)
set(number 0)
set(marked 0)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  string(REGEX MATCH "${file_name}:${number}:[0-9]+: warning" warned "${out}")
  if(line MATCHES "// discarded$")
    math(EXPR marked "${marked} + 1")
    if(NOT warned)
      message(FATAL_ERROR "no warning on line ${number}: ${line}\n${out}")
    endif()
  elseif(warned)
    message(FATAL_ERROR "a warning on line ${number}: ${line}\n${out}")
  endif()
endforeach()
if(marked EQUAL 0)
  message(FATAL_ERROR "no line of ${SOURCE} is marked")
endif()
message(STATUS "${marked} discarded timers warned about")
