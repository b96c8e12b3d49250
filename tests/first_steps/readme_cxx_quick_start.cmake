# Runs the README's C++ quick start as written, against the tree that
# library_only_build.cmake installed in $HOME/kivtiming of a scratch home,
# with the PKG_CONFIG_PATH of the first steps: its shell block builds and
# runs host.cc, the section's C++ block, from an empty folder. The report
# must list the work of both passes (a timer of 1 ms or less gets no line).
# The times are real: only the structure is checked.
#
#   cmake -DSOURCE_DIR=<KivTiming sources> -DWORK_DIR=<scratch of the
#         library-only build> -P readme_cxx_quick_start.cmake
cmake_policy(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/readme_section.cmake")
readme_section_blocks("${SOURCE_DIR}/README.md" "### C++" quick_start)
if(NOT quick_start_sh OR NOT quick_start_cpp)
  message(FATAL_ERROR "the C++ quick start needs a shell block and a C++ "
                      "block")
endif()
string(JOIN "\n" script ${quick_start_sh})

set(home "${WORK_DIR}/home")
set(dir "${WORK_DIR}/cxx-quick-start")
file(REMOVE_RECURSE "${dir}")
file(MAKE_DIRECTORY "${dir}")
file(WRITE "${dir}/host.cc" "${quick_start_cpp}")
file(WRITE "${dir}/quick_start.sh" "set -ex\n${script}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=LD_LIBRARY_PATH "HOME=${home}"
          "PKG_CONFIG_PATH=${home}/kivtiming/lib/pkgconfig" sh quick_start.sh
  WORKING_DIRECTORY "${dir}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the README's C++ quick start failed (${status}):\n${out}")
endif()
if(NOT EXISTS "${dir}/timing.txt")
  message(FATAL_ERROR "the C++ quick start wrote no timing.txt:\n${out}")
endif()
file(READ "${dir}/timing.txt" report)
set(value "[0-9]+(\\.[0-9]+)?")
# A host held up between the start of Solve and that of its pass (a busy
# machine) gets an Unaccounted line under Solve.
set(rest "(    Unaccounted: ${value}\n)?")
if(NOT report MATCHES
   "\n  Solve: ${value}\n    Pass 1: ${value}\n${rest}  Solve: ${value}\n    Pass 2: ${value}\n${rest}=")
  message(FATAL_ERROR "the C++ quick start's report does not list both "
                      "passes:\n${report}")
endif()
message(STATUS "README C++ quick start ran as written:\n${report}")
