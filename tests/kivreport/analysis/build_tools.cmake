# Runs SCRIPT DIR (the analysis-env script) and writes the PYTHONPATH that it
# prints to OUT, or an empty OUT and the reason when it cannot build the
# tools, so that the tests that need them skip with that note.
if(NOT EXISTS "${SCRIPT}")
  file(WRITE "${OUT}" "")
  message(STATUS "no analysis-env script at ${SCRIPT}: the tests that load "
                 "exports into Hatchet and Thicket are skipped")
  return()
endif()
execute_process(COMMAND bash "${SCRIPT}" "${DIR}"
                OUTPUT_VARIABLE path ERROR_VARIABLE why RESULT_VARIABLE status
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  file(WRITE "${OUT}" "")
  message(STATUS "analysis tools not built: ${why}the tests that load exports "
                 "into Hatchet and Thicket are skipped")
  return()
endif()
file(WRITE "${OUT}" "${path}")
