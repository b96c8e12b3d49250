# Builds the Meson host (tests/meson_host) against an installed KivTiming
# found through pkg-config, runs it from its build folder, installs it and
# runs the installed program, checking each report block.
#
#   cmake -DSOURCE_DIR=<KivTiming sources> -DWORK_DIR=<scratch>
#         -DMESON=<meson> [-DPKG_CONFIG_PATH=<folder of kivtiming.pc>]
#         [-DC_COMPILER=<cc> -DC_FLAGS=<flags>] -P check_meson_host.cmake
#
# The flags are those of the library's build, so that a host of a sanitized
# library is sanitized too (its runtime must come first).
cmake_policy(VERSION 3.25)
include("${SOURCE_DIR}/tests/support/run_step.cmake")
include("${SOURCE_DIR}/tests/example_hosts.cmake")

kivtiming_example_host(c_host.c title entries)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/source")
file(COPY "${SOURCE_DIR}/tests/meson_host/meson.build"
          "${SOURCE_DIR}/examples/c_host.c"
     DESTINATION "${WORK_DIR}/source")
set(env "${CMAKE_COMMAND}" -E env)
if(PKG_CONFIG_PATH)
  list(APPEND env "PKG_CONFIG_PATH=${PKG_CONFIG_PATH}")
endif()
if(C_COMPILER)
  list(APPEND env "CC=${C_COMPILER}" "CFLAGS=${C_FLAGS}" "LDFLAGS=${C_FLAGS}")
endif()
run(${env} "${MESON}" setup "${WORK_DIR}/build" "${WORK_DIR}/source"
    "--prefix=${WORK_DIR}/prefix")
run("${MESON}" compile -C "${WORK_DIR}/build")
# check_host(<exe>): runs it and checks its report block.
function(check_host host)
  run("${CMAKE_COMMAND}" "-DHOST=${host}" "-DREPORT=${host}_report.txt"
      "-DTITLE=${title}" "-DENTRIES=${entries}"
      -P "${SOURCE_DIR}/tests/run_example_host.cmake")
endfunction()
check_host("${WORK_DIR}/build/c_host")
run("${MESON}" install -C "${WORK_DIR}/build")
check_host("${WORK_DIR}/prefix/bin/c_host")
message(STATUS "Meson: dependency('kivtiming') built the C host; it ran from "
               "its build folder and installed")
