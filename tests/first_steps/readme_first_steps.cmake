# Runs the README's first steps as written, against the tree that
# library_only_build.cmake installed in $HOME/kivtiming of a scratch home.
#
# In the README's section "## First steps", the first shell block builds and
# installs (library_only_build.cmake does that part); every later shell block
# runs here, in order, in one shell, from an empty folder holding host.c, the
# section's C block. The host must then have written its report block.
#
#   cmake -DSOURCE_DIR=<KivTiming sources> -DWORK_DIR=<scratch of the
#         library-only build> -P readme_first_steps.cmake
cmake_policy(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/readme_section.cmake")
readme_section_blocks("${SOURCE_DIR}/README.md" "## First steps" first_steps)
set(shell_blocks "${first_steps_sh}")
set(c_block "${first_steps_c}")
if("c" IN_LIST first_steps_repeated)
  message(FATAL_ERROR "more than one C block in the first steps")
endif()
list(LENGTH shell_blocks count)
if(count LESS 2 OR NOT c_block)
  message(FATAL_ERROR "the first steps need an install block, later shell "
                      "blocks and a C host: found ${count} shell blocks")
endif()
list(POP_FRONT shell_blocks install_block)
if(NOT install_block MATCHES "--prefix \"\\$HOME/kivtiming\"")
  message(FATAL_ERROR "the first block no longer installs into "
                      "\"$HOME/kivtiming\":\n${install_block}")
endif()
string(JOIN "\n" script ${shell_blocks})

set(home "${WORK_DIR}/home")
set(dir "${WORK_DIR}/first-steps")
file(REMOVE_RECURSE "${dir}")
file(MAKE_DIRECTORY "${dir}")
file(WRITE "${dir}/host.c" "${c_block}")
file(WRITE "${dir}/first_steps.sh" "set -ex\n${script}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=PKG_CONFIG_PATH
          --unset=LD_LIBRARY_PATH "HOME=${home}" sh first_steps.sh
  WORKING_DIRECTORY "${dir}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the README's first steps failed (${status}):\n${out}")
endif()
file(GLOB reports "${dir}/*.txt")
list(LENGTH reports count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one report file, found ${count}:\n${out}")
endif()
file(READ "${reports}" report)
if(NOT report MATCHES "\n  Solve: [0-9.]+\n")
  message(FATAL_ERROR "the host's report has no Solve line:\n${report}")
endif()
message(STATUS "README first steps ran as written:\n${out}")
