# Runs the kivreport binary with its output going to a full disk and past a
# file-size limit, which must end with the reason and status 2 and leave no
# cut file, and into a pipe that its reader closes, as `head` does, which
# must end quietly with the command's status.
# -DKIVREPORT=<binary> -DWORK_DIR=<scratch folder>
file(MAKE_DIRECTORY ${WORK_DIR})
set(report ${WORK_DIR}/big.txt)
# Enough lines that the output overflows any pipe buffer.
string(REPEAT "  Step: 0.002\n" 20000 lines)
file(WRITE ${report} "Run    Tue Dec 22 16:03:34 2026\n")
string(REPEAT "-" 32 rule)
file(APPEND ${report} "${rule}\n  Main: 100\n")
string(REPLACE "  Step" "    Step" lines "${lines}")
file(APPEND ${report} "${lines}")
# Main's own time, so that the lines read as its children without doubt.
file(APPEND ${report} "    Unaccounted: 60\n")
string(REPEAT "=" 32 rule)
file(APPEND ${report} "${rule}\n\n\n")

# expect_failure(<what> <message> <command>...): the command exits 2 with
# `message` on stderr.
function(expect_failure what message)
  execute_process(COMMAND ${ARGN} OUTPUT_QUIET ERROR_VARIABLE err
                  RESULT_VARIABLE status)
  string(FIND "${err}" "${message}" found)
  if(NOT status EQUAL 2 OR found EQUAL -1)
    message(FATAL_ERROR "${what}: status ${status}, stderr: ${err}")
  endif()
endfunction()

if(EXISTS /dev/full)
  foreach(arguments IN ITEMS "show;--format;json;${report}" "--help"
                             "diff;--help" "--version")
    execute_process(COMMAND ${KIVREPORT} ${arguments}
                    OUTPUT_FILE /dev/full
                    ERROR_VARIABLE err
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 2 OR NOT err MATCHES
       "cannot write the output: No space left on device")
      message(FATAL_ERROR "${arguments} > /dev/full: status ${status}, "
                          "stderr: ${err}")
    endif()
  endforeach()
  foreach(command IN ITEMS svg html)
    expect_failure("${command} -o /dev/full"
                   "/dev/full: cannot write: No space left on device"
                   ${KIVREPORT} ${command} ${report} -o /dev/full)
  endforeach()
endif()

# Under a file-size limit the write past it fails (SIGXFSZ is ignored): the
# reason is given and the cut file, here an older one, is removed. The page
# and the chart of this report are far over one block of the limit.
find_program(SH sh)
if(SH)
  foreach(command IN ITEMS svg html)
    set(output ${WORK_DIR}/limited.${command})
    file(WRITE ${output} "an older output")
    expect_failure("${command} -o under ulimit -f 1"
                   "limited.${command}: cannot write: File too large"
                   ${SH} -c "ulimit -f 1 && exec \"$0\" \"$@\""
                   ${KIVREPORT} ${command} ${report} -o ${output})
    if(EXISTS ${output})
      message(FATAL_ERROR "${command} under ulimit -f left ${output}")
    endif()
  endforeach()
  # Output to standard output under the limit is said too.
  execute_process(COMMAND ${SH} -c "ulimit -f 1 && exec \"$0\" \"$@\""
                          ${KIVREPORT} show ${report}
                  OUTPUT_FILE ${WORK_DIR}/limited.txt
                  ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 2 OR NOT err MATCHES
     "cannot write the output: File too large")
    message(FATAL_ERROR "show > file under ulimit -f: status ${status}, "
                        "stderr: ${err}")
  endif()
endif()

execute_process(COMMAND ${KIVREPORT} show ${report}
                COMMAND head -n 1
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err
                RESULTS_VARIABLE statuses)
list(GET statuses 0 status)
if(NOT status EQUAL 0 OR NOT err STREQUAL "" OR NOT out MATCHES "Main")
  message(FATAL_ERROR "closed pipe: status ${status}, stderr: ${err}")
endif()

# A closed pipe keeps the command's own status: the gate still says that
# paths grew. Enough paths that the table overflows the pipe.
set(old_listing "")
set(new_listing "")
foreach(i RANGE 1 5000)
  string(APPEND old_listing "  Path ${i}: 1\n")
  string(APPEND new_listing "  Path ${i}: 2\n")
endforeach()
string(REPEAT "-" 32 hyphens)
string(REPEAT "=" 32 equals)
set(head "Run    Tue Dec 22 16:03:34 2026\n${hyphens}\n")
file(WRITE ${WORK_DIR}/old.txt "${head}${old_listing}${equals}\n\n\n")
file(WRITE ${WORK_DIR}/new.txt "${head}${new_listing}${equals}\n\n\n")
execute_process(COMMAND ${KIVREPORT} diff ${WORK_DIR}/old.txt
                        ${WORK_DIR}/new.txt --fail-above 10
                COMMAND head -n 1
                OUTPUT_QUIET
                ERROR_VARIABLE err
                RESULTS_VARIABLE statuses)
list(GET statuses 0 status)
if(NOT status EQUAL 1 OR err MATCHES "cannot write")
  message(FATAL_ERROR "gate into a closed pipe: status ${status}, stderr: ${err}")
endif()
