# Runs a host that reports and clears every few steps, and checks that every
# block holds its own steps: BLOCKS blocks titled "Steps <first> to <last>",
# each listing exactly STEPS entries "  Step" with "    Assemble" and
# "    Solve" under each (Unaccounted lines aside). With KIVREPORT, the merge
# of all blocks must count each of the three call paths BLOCKS * STEPS times.
# Timing values vary from run to run, so only the structure is checked.
#
#   cmake -DHOST=<exe> [-DEMULATOR=<runner>] -DREPORT=<file> -DBLOCKS=<n>
#         -DSTEPS=<n> [-DKIVREPORT=<exe>] -P run_periodic_host.cmake
set(required BLOCKS STEPS)
include("${CMAKE_CURRENT_LIST_DIR}/run_host.cmake")
string(REPLACE "\n" ";" lines "${text}")

# The entries one block must hold, in order.
set(one_step "  Step" "    Assemble" "    Solve")
set(expected)
foreach(i RANGE 1 ${STEPS})
  list(APPEND expected ${one_step})
endforeach()

set(blocks 0)
set(in_block FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^Steps ([0-9]+) to ([0-9]+)    ")
    math(EXPR first "${blocks} * ${STEPS} + 1")
    math(EXPR last "(${blocks} + 1) * ${STEPS}")
    if(NOT CMAKE_MATCH_1 EQUAL first OR NOT CMAKE_MATCH_2 EQUAL last)
      fail("block ${blocks} is titled \"${line}\", not Steps ${first} to ${last}")
    endif()
    set(in_block TRUE)
    set(entries)
  elseif(in_block AND line MATCHES "^=+$")
    if(NOT entries STREQUAL expected)
      fail("block ${blocks} lists \"${entries}\", not ${STEPS} steps")
    endif()
    math(EXPR blocks "${blocks} + 1")
    set(in_block FALSE)
  elseif(in_block AND line MATCHES "^( +[^ :][^:]*): [0-9.]+$")
    set(entry "${CMAKE_MATCH_1}")
    if(NOT entry MATCHES "Unaccounted$")
      list(APPEND entries "${entry}")
    endif()
  endif()
endforeach()
if(NOT blocks EQUAL BLOCKS)
  fail("${blocks} complete blocks, not ${BLOCKS}")
endif()

if(KIVREPORT)
  execute_process(
    COMMAND ${EMULATOR} "${KIVREPORT}" summary --block all --format csv
            "${REPORT}"
    RESULT_VARIABLE status OUTPUT_VARIABLE summary ERROR_VARIABLE summary)
  if(NOT status EQUAL 0)
    fail("kivreport summary failed: ${summary}")
  endif()
  math(EXPR count "${BLOCKS} * ${STEPS}")
  foreach(path Step Step/Assemble Step/Solve)
    if(NOT summary MATCHES "\n${path},[0-9]+,timer,[^,]+,${count},")
      fail("the merge does not count ${path} ${count} times:\n${summary}")
    endif()
  endforeach()
endif()
message(STATUS "${HOST}: ${blocks} blocks of ${STEPS} steps each")
