# Runs the kivreport binary with its output going to a full disk, which
# must end with a message and status 1, and into a pipe that its reader
# closes, as `head` does, which must end quietly with the command's status.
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

if(EXISTS /dev/full)
  execute_process(COMMAND ${KIVREPORT} show --format json ${report}
                  OUTPUT_FILE /dev/full
                  ERROR_VARIABLE err
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 1 OR NOT err MATCHES "cannot write the output")
    message(FATAL_ERROR "/dev/full: status ${status}, stderr: ${err}")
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
