# Fails unless LIBRARY gives hosts exactly the seven entry points.
#  - A shared library: its dynamic symbols are exactly the seven.
#  - A static archive (.a): the seven are the only global symbols defined
#    outside the namespace kiv, but for the weak copies of standard library
#    templates (and the compiler's own helpers) that every C++ object file
#    carries and the linker merges with the host's.
#
#   cmake -DLIBRARY=<file> -DNM=<nm> -P check_exports.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/expected_exports.cmake)

if(LIBRARY MATCHES "\\.a$")
  set(nm_options -g --defined-only -C)
else()
  set(nm_options -D --defined-only)
endif()
execute_process(COMMAND "${NM}" ${nm_options} "${LIBRARY}"
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()

string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(exported)
set(leaked)
foreach(line IN LISTS lines)
  if(LIBRARY MATCHES "\\.a$")
    # "<address> <type> <demangled name>", under a line per member.
    if(NOT line MATCHES "^[0-9a-fA-F]* ?([A-Za-z]) (.+)$")
      continue()
    endif()
    set(type "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    if(name IN_LIST expected)
      list(APPEND exported "${name}")
    elseif(name MATCHES "^([A-Za-z ]+ (for|to) )?kiv::")
      # Ours, in our namespace: vtables and type information too.
    elseif(type MATCHES "^[WVu]$" AND
           name MATCHES "^((void|bool|char|int|unsigned|long) )?(std::|__gnu_cxx::)|^DW\\.ref\\.|^__|^construction vtable for std::[^ ]*-in-kiv::")
      # A weak copy of a standard template, or a helper of the compiler's
      # (a name with two leading underscores, reserved to it, such as
      # Clang's __clang_call_terminate).
    else()
      list(APPEND leaked "${type} ${name}")
    endif()
  # "<address> <type> <name>[@version]"; keep code and data symbols.
  elseif(line MATCHES "^[0-9a-fA-F]+ [TtWwVvBbDdRri] ([^@ ]+)")
    set(name "${CMAKE_MATCH_1}")
    if(NOT name MATCHES "^(_init|_fini|_edata|_end|__bss_start)$")
      list(APPEND exported "${name}")
    endif()
  endif()
endforeach()
list(REMOVE_DUPLICATES exported)
list(SORT exported)
list(SORT expected)

if(leaked)
  string(REPLACE ";" "\n  " leaked "${leaked}")
  message(FATAL_ERROR "globals outside the namespace kiv:\n  ${leaked}")
endif()
if(NOT exported STREQUAL expected)
  message(FATAL_ERROR "exported symbols differ\n  expected: ${expected}\n  found:    ${exported}")
endif()
message(STATUS "exports exactly: ${exported}")
