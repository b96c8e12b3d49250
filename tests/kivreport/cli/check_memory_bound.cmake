# Runs the kivreport binary on a 31 MB file of one repeated block under a
# 64 MB limit of address space: reading block by block, each command holds
# about one block (or, for summary --block all, the figures of each block),
# so its memory does not follow the size of the file (summary --by input
# writes the rows of each block as it is read); read whole, the file
# and its entries take more than the limit.
# -DKIVREPORT=<binary> -DWORK_DIR=<scratch folder>
file(MAKE_DIRECTORY ${WORK_DIR})
set(report ${WORK_DIR}/repeated.txt)
string(REPEAT "-" 32 hyphens)
string(REPEAT "=" 32 equals)
set(step "  Step: 0.074\n    Solve: 0.074\n      Assemble: 0.034\n      Factor: 0.03\n")
string(REPEAT "${step}" 20 steps)
set(block "Run    Tue Dec 22 16:03:34 2026\n${hyphens}\n  Setup: 0.05\n${steps}${equals}\n\n\n")
# 1,554 bytes a block, 20,000 blocks.
string(REPEAT "${block}" 2000 blocks)
file(WRITE ${report} "")
foreach(i RANGE 1 10)
  file(APPEND ${report} "${blocks}")
endforeach()

foreach(command IN ITEMS "show" "list" "summary;--block;all"
                        "summary;--block;all;--by;input"
                        "svg;-o;${WORK_DIR}/chart.svg")
  execute_process(COMMAND sh -c "ulimit -v 65536 && exec \"$@\"" kivreport
                          ${KIVREPORT} ${command} ${report}
                  OUTPUT_QUIET
                  ERROR_VARIABLE err
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${command}: status ${status}, stderr: ${err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
