# readme_section_blocks(<readme> <heading> <prefix>): the fenced blocks
# ("```<language>" ... "```") of the section of the file <readme> that starts
# with the line <heading> ("## First steps", "### C++") and ends at the next
# heading of the same level or above. Sets <prefix>_sh to the list of its
# shell blocks, in order (their ';' escaped, so that each stays one list
# item), <prefix>_<language> to the first block of each other language, and
# <prefix>_repeated to the other languages that have more than one block.
cmake_policy(VERSION 3.25)

function(readme_section_blocks readme heading prefix)
  file(READ "${readme}" text)
  # The blocks are handled as CMake list items: hold their ';' apart.
  string(ASCII 1 semicolon)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(FIND "${text}" "\n${heading}\n" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${readme} has no section \"${heading}\"")
  endif()
  string(SUBSTRING "${text}" ${start} -1 section)
  string(REGEX MATCH "^#+" level "${heading}")
  string(LENGTH "${heading}" heading_length)
  math(EXPR skip "${heading_length} + 2")
  string(SUBSTRING "${section}" ${skip} -1 rest)
  # The next heading of this level or above ("\n## " ends "### " too).
  set(end -1)
  string(LENGTH "${level}" depth)
  foreach(count RANGE 1 ${depth})
    string(REPEAT "#" ${count} marks)
    string(FIND "${rest}" "\n${marks} " at)
    if(NOT at EQUAL -1 AND (end EQUAL -1 OR at LESS end))
      set(end ${at})
    endif()
  endforeach()
  if(NOT end EQUAL -1)
    math(EXPR end "${end} + ${skip}")
    string(SUBSTRING "${section}" 0 ${end} section)
  endif()

  string(REGEX MATCHALL "\n```[a-z+]*\n([^`]|`[^`]|``[^`])*\n```" blocks
         "${section}")
  set(shell_blocks)
  set(languages)
  set(repeated)
  foreach(block IN LISTS blocks)
    string(REGEX MATCH "^\n```([a-z+]*)\n" opening "${block}")
    set(language "${CMAKE_MATCH_1}")
    string(LENGTH "${opening}" skip)
    string(SUBSTRING "${block}" ${skip} -1 body)
    string(REGEX REPLACE "```$" "" body "${body}")
    string(REPLACE "${semicolon}" ";" body "${body}")
    if(language STREQUAL "sh")
      string(REPLACE ";" "\\;" body "${body}")
      list(APPEND shell_blocks "${body}")
    elseif(NOT language IN_LIST languages)
      list(APPEND languages "${language}")
      set(${prefix}_${language} "${body}" PARENT_SCOPE)
    else()
      list(APPEND repeated "${language}")
    endif()
  endforeach()
  set(${prefix}_sh "${shell_blocks}" PARENT_SCOPE)
  set(${prefix}_repeated "${repeated}" PARENT_SCOPE)
endfunction()
