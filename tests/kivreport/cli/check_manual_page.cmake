# Renders the manual page kivreport(1) with man's warnings on, as lintian
# checks it, and fails on any warning, or when the page lacks --version, a
# command or an exit status that `kivreport --help` lists.
#
#   cmake -DMAN=<man> -DPAGE=<kivreport.1> -DKIVREPORT=<tool>
#         -P check_manual_page.cmake
cmake_policy(VERSION 3.25)

execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80
          "${MAN}" --warnings -E UTF-8 -l -Tutf8 -Z "${PAGE}"
  OUTPUT_QUIET ERROR_VARIABLE warnings RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "man found faults in ${PAGE} (${status}):\n${warnings}")
endif()

execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 MANWIDTH=200
          "${MAN}" -l "${PAGE}"
  OUTPUT_VARIABLE text RESULT_VARIABLE status)
execute_process(COMMAND "${KIVREPORT}" --help OUTPUT_VARIABLE help)
string(REGEX MATCH "\nSubcommands:\n.*$" listing "${help}")
string(REGEX MATCHALL "\n  [a-z]+ " commands "${listing}")
if(NOT commands)
  message(FATAL_ERROR "kivreport --help lists no command:\n${help}")
endif()
# Rendered, a command is a heading of its own line, an option a tagged
# paragraph.
foreach(name IN LISTS commands ITEMS --version)
  string(STRIP "${name}" name)
  if(NOT text MATCHES "\n +${name}\n")
    message(FATAL_ERROR "the manual page has no entry for ${name}:\n${text}")
  endif()
endforeach()
# Each exit status the help gives, with its words.
string(REGEX MATCHALL "\n  [0-9]+  [^\n]+" statuses "${help}")
if(NOT statuses)
  message(FATAL_ERROR "kivreport --help lists no exit status:\n${help}")
endif()
string(REGEX REPLACE "[ \n]+" " " flat "${text}")
foreach(row IN LISTS statuses)
  string(REGEX MATCH "^\n  ([0-9]+)  ([^ ]+ [^ ]+ [^ ]+)" row "${row}")
  string(FIND "${flat}" " ${CMAKE_MATCH_1} ${CMAKE_MATCH_2}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the manual page lacks exit status ${CMAKE_MATCH_1} "
                        "(${CMAKE_MATCH_2}):\n${text}")
  endif()
endforeach()
message(STATUS "kivreport(1) renders without warnings and lists every command "
               "and exit status")
