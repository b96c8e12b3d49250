# Writes the manual page kivreport(1) from the tool's own help: the summary
# and command list of `kivreport --help`, then each command's `--help` as it
# prints it, so that the page never lists an option the tool lacks. Run at
# build time, once the tool is built.
#
#   cmake -DKIVREPORT=<tool> [-DEMULATOR=<runner>] -DVERSION=<version>
#         -DDOCDIR=<installed documentation folder> -DOUTPUT=<kivreport.1>
#         [-DGZIP=<gzip>] -P manual_page.cmake
#
# With GZIP, OUTPUT.gz is written too, compressed as Debian wants manual
# pages: at the highest level, with no name or time stamp in it.
cmake_policy(VERSION 3.25)

# help(<out> <argument>...): the tool's help text for the arguments.
function(help out)
  execute_process(COMMAND ${EMULATOR} "${KIVREPORT}" ${ARGN} --help
                  OUTPUT_VARIABLE text RESULT_VARIABLE status
                  ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "kivreport ${ARGN} --help failed (${status}): ${error}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# roff(<out> <text>): the text as roff that prints it unchanged: backslashes
# and hyphens escaped, and no line taken for a request.
function(roff out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

help(main)
string(REGEX MATCH "^kivreport: ([^\n]*)\\." summary "${main}")
if(NOT summary)
  message(FATAL_ERROR "kivreport --help starts with no summary:\n${main}")
endif()
set(summary "${CMAKE_MATCH_1}")
string(REGEX MATCH "\nSubcommands:\n(.*)$" listing "${main}")
string(REGEX MATCHALL "\n  [a-z]+ +[^\n]+" rows "\n${CMAKE_MATCH_1}")
if(NOT rows)
  message(FATAL_ERROR "kivreport --help lists no command:\n${main}")
endif()

roff(summary_roff "${summary}")
set(page ".TH KIVREPORT 1 \"\" \"KivTiming ${VERSION}\" \"User Commands\"
.SH NAME
kivreport \\- ${summary_roff}
.SH SYNOPSIS
.B kivreport
.I command
.RI [ options ]
.IR file ...
.br
.B kivreport
.BR \\-\\-help \" | \" \\-\\-version
.SH DESCRIPTION
.B kivreport
reads the report files that the KivTiming library appends to: blocks of a
header line, a rule, one line per timer indented by its depth, and a closing
rule.
It reads the files only and never changes them.
Each command below is shown with its options as
.B kivreport
.I command
.B \\-\\-help
prints them.
.SH OPTIONS
.TP
.BR \\-h \", \" \\-\\-help
Print the help and exit.
.TP
.B \\-\\-version
Print the version, \\(lqkivreport ${VERSION}\\(rq, and exit.
.SH COMMANDS
")
foreach(row IN LISTS rows)
  string(REGEX MATCH "^\n  ([a-z]+) +(.*)$" row "${row}")
  set(command "${CMAKE_MATCH_1}")
  roff(purpose "${CMAKE_MATCH_2}")
  help(text "${command}")
  # Its first line repeats the purpose, given above it.
  string(FIND "${text}" "\n" end_of_first)
  math(EXPR end_of_first "${end_of_first} + 1")
  string(SUBSTRING "${text}" ${end_of_first} -1 text)
  string(STRIP "${text}" text)
  roff(text "${text}")
  string(APPEND page ".SS ${command}\n${purpose}.\n.PP\n.nf\n${text}\n.fi\n")
endforeach()
# The exit statuses as the help's closing lines give them.
string(REGEX MATCH "\nExit status[^\n]*:\n(.*)$" statuses "${main}")
string(REGEX MATCHALL "\n  [0-9]+  [^\n]+" statuses "\n${CMAKE_MATCH_1}")
if(NOT statuses)
  message(FATAL_ERROR "kivreport --help lists no exit status:\n${main}")
endif()
string(APPEND page ".SH EXIT STATUS\n")
foreach(row IN LISTS statuses)
  string(REGEX MATCH "^\n  ([0-9]+)  (.*)$" row "${row}")
  roff(meaning "${CMAKE_MATCH_2}")
  string(APPEND page ".TP\n.B ${CMAKE_MATCH_1}\n${meaning}.\n")
endforeach()
string(APPEND page ".SH SEE ALSO
The tool's guide, with examples of every command:
.IR ${DOCDIR}/kivreport.md .
")
file(WRITE "${OUTPUT}" "${page}")

if(GZIP)
  execute_process(COMMAND "${GZIP}" -9 -n -c "${OUTPUT}"
                  OUTPUT_FILE "${OUTPUT}.gz" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${GZIP} could not compress ${OUTPUT}")
  endif()
endif()
