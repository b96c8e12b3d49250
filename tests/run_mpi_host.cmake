# Runs an MPI example host under mpirun, one report file per rank, and checks
# through kivreport's merged summary that every phase occurs in the file of
# every rank and that the phase whose work grows with the rank is unbalanced.
# The times are real, so only their structure is checked.
#
#   cmake -DMPIEXEC=<mpirun> -DNUMPROC_FLAG=<-n> -DHOST=<exe>
#         -DKIVREPORT=<exe> -DWORK_DIR=<dir> -DRANKS=<n>
#         "-DPHASES=<a/b>,<a/b/c>,..." "-DUNBALANCED=<a/b>"
#         -P run_mpi_host.cmake
#
# Phases are call paths with `/` between the names.
cmake_policy(VERSION 3.25)

foreach(var MPIEXEC NUMPROC_FLAG HOST KIVREPORT WORK_DIR RANKS PHASES
            UNBALANCED)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

# Open MPI refuses to start as root unless told, and by default starts no more
# ranks than there are cores. One machine needs no network transport between
# ranks: shared memory only, unless the caller's environment chose otherwise.
set(launch_flags)
execute_process(COMMAND "${MPIEXEC}" --version
                OUTPUT_VARIABLE version ERROR_VARIABLE version)
if(version MATCHES "Open MPI|OpenRTE")
  list(APPEND launch_flags --oversubscribe)
  execute_process(COMMAND id -u OUTPUT_VARIABLE uid
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(uid STREQUAL "0")
    list(APPEND launch_flags --allow-run-as-root)
  endif()
  if(NOT DEFINED ENV{OMPI_MCA_btl})
    set(ENV{OMPI_MCA_btl} "self,vader")
  endif()
endif()

# In sanitized builds the MPI libraries leave thousands of blocks allocated at
# exit, many from plugins already unloaded, which no suppression can name: the
# ranks run without the leak check, which the other hosts' tests keep.
set(asan_options "$ENV{ASAN_OPTIONS}")
if(asan_options)
  set(ENV{ASAN_OPTIONS} "${asan_options}:detect_leaks=0")
else()
  set(ENV{ASAN_OPTIONS} "detect_leaks=0")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(
  COMMAND "${MPIEXEC}" ${launch_flags} ${NUMPROC_FLAG} ${RANKS} "${HOST}"
          timing-rank-
  WORKING_DIRECTORY "${WORK_DIR}"
  TIMEOUT 120
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "mpirun ${launch_flags} failed: ${status}\n${out}${err}")
endif()
set(ENV{ASAN_OPTIONS} "${asan_options}")

# One file per rank, the rank zero-padded to four digits.
set(expected_files)
math(EXPR last_rank "${RANKS} - 1")
foreach(rank RANGE ${last_rank})
  string(LENGTH "${rank}" digits)
  math(EXPR zeros "4 - ${digits}")
  string(REPEAT "0" ${zeros} padding)
  list(APPEND expected_files "timing-rank-${padding}${rank}.txt")
endforeach()
file(GLOB written RELATIVE "${WORK_DIR}" "${WORK_DIR}/*")
list(SORT written)
if(NOT written STREQUAL expected_files)
  message(FATAL_ERROR "expected the files ${expected_files}, found ${written}")
endif()

execute_process(
  COMMAND "${KIVREPORT}" summary --format json ${expected_files}
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE status OUTPUT_VARIABLE json ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kivreport summary failed: ${status}\n${err}")
endif()

function(fail what)
  message(FATAL_ERROR "${what}\n--- kivreport summary --format json ---\n"
                      "${json}")
endfunction()

string(JSON input_count ERROR_VARIABLE problem LENGTH "${json}" inputs)
if(problem)
  fail("no inputs array: ${problem}")
endif()
if(NOT input_count EQUAL RANKS)
  fail("${input_count} inputs, expected ${RANKS}")
endif()
foreach(i RANGE ${last_rank})
  string(JSON file GET "${json}" inputs ${i} file)
  list(GET expected_files ${i} expected)
  if(NOT file STREQUAL expected)
    fail("input ${i} is ${file}, expected ${expected}")
  endif()
endforeach()

# Each row's path as one `/`-joined text, in a list beside the row index.
string(JSON row_count ERROR_VARIABLE problem LENGTH "${json}" rows)
if(problem OR row_count EQUAL 0)
  fail("no rows: ${problem}")
endif()
set(row_paths)
math(EXPR last_row "${row_count} - 1")
foreach(r RANGE ${last_row})
  string(JSON depth LENGTH "${json}" rows ${r} path)
  set(names)
  math(EXPR last_name "${depth} - 1")
  foreach(n RANGE ${last_name})
    string(JSON name GET "${json}" rows ${r} path ${n})
    list(APPEND names "${name}")
  endforeach()
  list(JOIN names "/" joined)
  list(APPEND row_paths "${joined}")
endforeach()

string(REPLACE "," ";" phases "${PHASES}")
foreach(phase IN LISTS phases)
  list(FIND row_paths "${phase}" r)
  if(r EQUAL -1)
    fail("no row for the phase ${phase}")
  endif()
  string(JSON kind GET "${json}" rows ${r} kind)
  string(JSON files GET "${json}" rows ${r} files)
  if(NOT kind STREQUAL "timer" OR NOT files EQUAL RANKS)
    fail("${phase}: kind ${kind} in ${files} files, expected a timer in "
         "${RANKS}")
  endif()
  foreach(i RANGE ${last_rank})
    string(JSON seconds GET "${json}" rows ${r} per_input ${i})
    if(NOT seconds GREATER 0)
      fail("${phase}: ${seconds} s in input ${i}")
    endif()
  endforeach()
endforeach()

list(FIND row_paths "${UNBALANCED}" r)
if(r EQUAL -1)
  fail("no row for the unbalanced phase ${UNBALANCED}")
endif()
string(JSON imbalance GET "${json}" rows ${r} over_inputs imbalance)
if(NOT imbalance GREATER 1)
  fail("${UNBALANCED}: imbalance ${imbalance}, expected above 1")
endif()
message(STATUS "${RANKS} rank reports merged; ${UNBALANCED}: imbalance "
               "${imbalance}")
