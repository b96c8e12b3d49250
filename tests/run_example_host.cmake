# Runs an example host on a fresh report file and checks the block it wrote:
# the header and the lengths of both rules, the grammar of every entry line,
# the expected entries in order, and the two empty lines that close the block.
# Timing values vary from run to run, so only the structure is checked.
#
#   cmake -DHOST=<exe> [-DEMULATOR=<runner>] -DREPORT=<file> -DTITLE=<title>
#         "-DENTRIES=<item>,<item>,..." -P run_example_host.cmake
#
# Each ENTRIES item is an indented name ("    Step"); the listing must hold
# lines "<item>: <seconds>" in this order, other lines (such as Unaccounted)
# may come between them.
set(required TITLE ENTRIES)
include("${CMAKE_CURRENT_LIST_DIR}/run_host.cmake")
if(text MATCHES ";")
  message(FATAL_ERROR "unexpected ';' in the report")
endif()
string(REPLACE "\n" ";" lines "${text}")
list(LENGTH lines count)

# Header, then a hyphen rule one byte longer than the header line.
list(GET lines 0 header)
string(REGEX REPLACE "([][+.*?^$()|\\\\])" "\\\\\\1" title_pattern "${TITLE}")
set(time_pattern
    "[A-Z][a-z][a-z] [A-Z][a-z][a-z] [ 0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9] [0-9][0-9][0-9][0-9]")
if(NOT header MATCHES "^${title_pattern}    ${time_pattern}$")
  fail("header line does not match \"${TITLE}    <date and time>\"")
endif()
string(LENGTH "${TITLE}" title_bytes)
math(EXPR rule_length "${title_bytes} + 29")
string(REPEAT "-" ${rule_length} hyphen_rule)
string(REPEAT "=" ${rule_length} equals_rule)
list(GET lines 1 line)
if(NOT line STREQUAL hyphen_rule)
  fail("second line is not ${rule_length} hyphens")
endif()

# The block ends in the equals rule, two empty lines and the end of the file
# (the split leaves one empty item after the last newline).
math(EXPR last "${count} - 1")
math(EXPR rule_index "${count} - 4")
foreach(i RANGE ${rule_index} ${last})
  list(GET lines ${i} line)
  if(i EQUAL rule_index AND NOT line STREQUAL equals_rule)
    fail("the block does not end in ${rule_length} equals signs")
  elseif(i GREATER rule_index AND NOT line STREQUAL "")
    fail("the equals rule is not followed by two empty lines only")
  endif()
endforeach()

# Listing lines: "<2n spaces><name>: <value>" with a %g value above 0.001
# (at least 0.001 on an Unaccounted line).
string(REPLACE "," ";" expected "${ENTRIES}")
math(EXPR listing_end "${rule_index} - 1")
foreach(i RANGE 2 ${listing_end})
  list(GET lines ${i} line)
  if(line STREQUAL "")
    continue()
  endif()
  if(NOT line MATCHES "^((  )+)([^ :][^:]*): ([0-9]+(\\.[0-9]+)?)$")
    fail("not an entry line: \"${line}\"")
  endif()
  # The rest on an Unaccounted line is a difference of doubles: one that
  # passed the "more than 1 ms" test can still print as 0.001.
  if(CMAKE_MATCH_3 STREQUAL "Unaccounted")
    if(CMAKE_MATCH_4 LESS 0.001)
      fail("unaccounted rest below 1 ms listed: \"${line}\"")
    endif()
  elseif(CMAKE_MATCH_4 LESS_EQUAL 0.001)
    fail("entry of 1 ms or less listed: \"${line}\"")
  endif()
  list(LENGTH expected left)
  if(left GREATER 0)
    list(GET expected 0 next)
    if(line MATCHES "^${next}: ")
      list(REMOVE_AT expected 0)
    endif()
  endif()
endforeach()
if(expected)
  fail("entries missing or out of order, from: ${expected}")
endif()
message(STATUS "${HOST}: report block checked")
