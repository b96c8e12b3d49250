# Included by the scripts that run a host and check the report it wrote:
# checks that the variables named in `required` (HOST and REPORT among them)
# are set, runs HOST (through EMULATOR, which runs hosts built for another
# system) on a fresh REPORT, and reads the report into `text`, with CR LF
# line ends (Windows text mode) made LF. fail(<what>) stops with the report.
cmake_policy(VERSION 3.25)

foreach(var HOST REPORT ${required})
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE "${REPORT}")
execute_process(COMMAND ${EMULATOR} "${HOST}" "${REPORT}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${HOST} failed: ${status}")
endif()
if(NOT EXISTS "${REPORT}")
  message(FATAL_ERROR "${HOST} wrote no report to ${REPORT}")
endif()

file(READ "${REPORT}" text)
string(REPLACE "\r\n" "\n" text "${text}")

function(fail what)
  message(FATAL_ERROR "${what}\n--- report ---\n${text}--------------")
endfunction()
