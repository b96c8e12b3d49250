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
