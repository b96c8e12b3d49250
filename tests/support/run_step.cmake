# Helpers of the CMake scripts that build and run hosts outside the tree.

# run(<command> <arg>...): runs the command and stops the script with its
# output when it fails; sets `out` in the caller to what it printed.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "failed (${status}): ${command}\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

# expect_package_in(<prefix> <package dir>): in a host project, stops unless
# find_package found the package under <prefix> (when <prefix> is set).
function(expect_package_in prefix package_dir)
  if(prefix)
    cmake_path(IS_PREFIX prefix "${package_dir}" NORMALIZE in_prefix)
    if(NOT in_prefix)
      message(FATAL_ERROR "found ${package_dir}, "
                          "not the package in ${prefix}")
    endif()
  endif()
endfunction()

# expect_report_title(<file> <title>): stops unless the file starts with a
# report block of that title (the title, then four spaces and the date).
function(expect_report_title file title)
  set(header "")
  if(EXISTS "${file}")
    file(STRINGS "${file}" header LIMIT_COUNT 1)
  endif()
  string(FIND "${header}" "${title}    " at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "${file} starts with no report block '${title}': "
                        "'${header}'")
  endif()
endfunction()
