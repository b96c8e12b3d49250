# Builds and installs the host project of tests/subproject, which adds the
# KivTiming sources with add_subdirectory and then with FetchContent. Each
# time the install prefix must hold the host's program and library with
# libKivTiming beside them and nothing else of KivTiming; the installed
# program runs, and a project using the host's exported package builds and
# runs.
#
#   cmake -DSOURCE_DIR=<KivTiming sources> -DWORK_DIR=<scratch>
#         -DGENERATOR=<gen> -DC_COMPILER=<cc> -DCXX_COMPILER=<c++>
#         [-DC_FLAGS=<flags> -DCXX_FLAGS=<flags>]
#         -P check_subproject_install.cmake
cmake_policy(VERSION 3.25)
include("${SOURCE_DIR}/tests/support/run_step.cmake")
include("${SOURCE_DIR}/tests/example_hosts.cmake")

kivtiming_example_host(c_host.c title entries)

file(REMOVE_RECURSE "${WORK_DIR}")
set(common -G "${GENERATOR}" -DCMAKE_BUILD_TYPE=Release
    "-DCMAKE_C_COMPILER=${C_COMPILER}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
    "-DCMAKE_C_FLAGS=${C_FLAGS}" "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
set(add_subdirectory_args "")
set(FetchContent_args -DKIVTIMING_FETCH=ON
    "-DFETCHCONTENT_SOURCE_DIR_KIVTIMING=${SOURCE_DIR}")

foreach(route add_subdirectory FetchContent)
  set(dir "${WORK_DIR}/${route}")
  set(prefix "${dir}/prefix")
  run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}/tests/subproject" -B "${dir}/build"
      ${common} "-DKIVTIMING_SOURCE_DIR=${SOURCE_DIR}" ${${route}_args})
  run("${CMAKE_COMMAND}" --build "${dir}/build")
  run("${CMAKE_COMMAND}" --install "${dir}/build" --prefix "${prefix}")

  file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${prefix}"
       "${prefix}/*")
  list(SORT installed)
  set(expected
      bin/host_program include/host_timers.h
      lib/cmake/Host/HostConfig.cmake lib/cmake/Host/HostTargets-release.cmake
      lib/cmake/Host/HostTargets.cmake
      lib/libKivTiming.so lib/libKivTiming.so.1 lib/libKivTiming.so.1.0.0
      lib/libhost_timers.so)
  if(NOT installed STREQUAL expected)
    string(REPLACE ";" "\n  " installed "${installed}")
    message(FATAL_ERROR "${route}: the host's install holds\n  ${installed}")
  endif()
  if(EXISTS "${dir}/build/CPackConfig.cmake")
    message(FATAL_ERROR "${route}: KivTiming set up CPack in the host's build")
  endif()

  run("${CMAKE_COMMAND}" "-DHOST=${prefix}/bin/host_program"
      "-DREPORT=${dir}/program_report.txt" "-DTITLE=${title}"
      "-DENTRIES=${entries}" -P "${SOURCE_DIR}/tests/run_example_host.cmake")

  run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}/tests/subproject/consumer"
      -B "${dir}/consumer" ${common} "-DCMAKE_PREFIX_PATH=${prefix}")
  run("${CMAKE_COMMAND}" --build "${dir}/consumer")
  run("${dir}/consumer/consumer" "${dir}/consumer_report.txt")
  expect_report_title("${dir}/consumer_report.txt" "Host library")
  message(STATUS "${route}: the host installed its program and library with "
                 "libKivTiming alone; both ran")
endforeach()
