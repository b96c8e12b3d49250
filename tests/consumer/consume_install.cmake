# Installs a built KivTiming tree into a fresh prefix, checks what landed
# there, then builds and runs three hosts from outside the tree: one through
# find_package, one through add_subdirectory of the sources, and one C host
# compiled with nothing but the flags pkg-config gives. With FORTRAN_COMPILER
# set, each route also builds and runs the Fortran example host.
#
#   cmake -DBUILD_DIR=<KivTiming build> -DSOURCE_DIR=<KivTiming sources>
#         -DWORK_DIR=<scratch> -DLIBDIR=<lib dir under the prefix>
#         -DGENERATOR=<gen> -DBUILD_TYPE=<type> -DC_COMPILER=<cc>
#         -DCXX_COMPILER=<c++> -DPKG_CONFIG=<pkg-config> -DREADELF=<readelf>
#         [-DC_FLAGS=<flags> -DCXX_FLAGS=<flags>]
#         [-DFORTRAN_COMPILER=<fc> -DFORTRAN_HOST=<fortran_host.f90>
#          -DFORTRAN_FLAGS=<flags>]
#
# The flags are those of the library's own build, so that hosts of a
# sanitized library are sanitized too (its runtime must come first).
#         -P consume_install.cmake
cmake_policy(VERSION 3.25)

set(prefix "${WORK_DIR}/prefix")
set(consumer_dir "${CMAKE_CURRENT_LIST_DIR}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "failed (${status}): ${command}\n${out}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
    --config "${BUILD_TYPE}")

# ---- What the install tree holds ----
foreach(file
    "${LIBDIR}/libKivTiming.so.1.0.0"
    "${LIBDIR}/libKivTiming.so.1"
    "${LIBDIR}/libKivTiming.so"
    "include/KivTiming/KivTiming.h"
    "include/KivTiming/KivTiming.hpp"
    "include/KivTiming/kiv_timing.f90"
    "${LIBDIR}/cmake/KivTiming/KivTimingConfig.cmake"
    "${LIBDIR}/cmake/KivTiming/KivTimingConfigVersion.cmake"
    "${LIBDIR}/cmake/KivTiming/KivTimingTargets.cmake"
    "${LIBDIR}/pkgconfig/kivtiming.pc")
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
foreach(link libKivTiming.so libKivTiming.so.1)
  if(NOT IS_SYMLINK "${prefix}/${LIBDIR}/${link}")
    message(FATAL_ERROR "${link} is not a symbolic link")
  endif()
endforeach()
execute_process(COMMAND "${READELF}" -d "${prefix}/${LIBDIR}/libKivTiming.so.1.0.0"
                OUTPUT_VARIABLE dynamic)
if(NOT dynamic MATCHES "Library soname: \\[libKivTiming\\.so\\.1\\]")
  message(FATAL_ERROR "SONAME is not libKivTiming.so.1:\n${dynamic}")
endif()

# ---- CMake hosts: find_package, then add_subdirectory ----
set(common -G "${GENERATOR}" "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
    "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DCMAKE_C_COMPILER=${C_COMPILER}"
    "-DCMAKE_C_FLAGS=${C_FLAGS}" "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
set(package_args "-DCMAKE_PREFIX_PATH=${prefix}"
    "-DKIVTIMING_EXPECTED_PREFIX=${prefix}")
set(subdirectory_args "-DKIVTIMING_SOURCE_DIR=${SOURCE_DIR}")
if(FORTRAN_COMPILER)
  list(APPEND common "-DCMAKE_Fortran_COMPILER=${FORTRAN_COMPILER}"
       "-DCMAKE_Fortran_FLAGS=${FORTRAN_FLAGS}"
       "-DCONSUMER_FORTRAN_HOST=${FORTRAN_HOST}")
endif()

# The first line of a report block written by a Fortran host.
function(check_fortran_report file)
  file(STRINGS "${file}" header LIMIT_COUNT 1)
  if(NOT header MATCHES "^Fortran host    ")
    message(FATAL_ERROR "the Fortran host wrote no report block to ${file}")
  endif()
endfunction()

foreach(mode package subdirectory)
  set(dir "${WORK_DIR}/${mode}")
  run("${CMAKE_COMMAND}" -S "${consumer_dir}" -B "${dir}" ${common}
      ${${mode}_args})
  run("${CMAKE_COMMAND}" --build "${dir}")
  run("${dir}/consumer" "${dir}/report.txt")
  message(STATUS "${mode} consumer: built, ran and checked its report")
  if(FORTRAN_COMPILER)
    run("${dir}/fortran_consumer" "${dir}/fortran_report.txt")
    check_fortran_report("${dir}/fortran_report.txt")
    message(STATUS "${mode} consumer: Fortran host built and ran")
  endif()
endforeach()

# ---- pkg-config host ----
set(pc_env "PKG_CONFIG_PATH=${prefix}/${LIBDIR}/pkgconfig")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env "${pc_env}"
          "${PKG_CONFIG}" --cflags --libs "kivtiming >= 1.0"
  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env "${pc_env}"
          "${PKG_CONFIG}" --variable=libdir kivtiming
  OUTPUT_VARIABLE libdir OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0 OR NOT flags MATCHES "-lKivTiming")
  message(FATAL_ERROR "pkg-config gave no flags for kivtiming: '${flags}'")
endif()
file(REAL_PATH "${libdir}" libdir)
file(REAL_PATH "${prefix}/${LIBDIR}" expected_libdir)
if(NOT libdir STREQUAL expected_libdir)
  message(FATAL_ERROR "kivtiming.pc points at ${libdir}, not ${expected_libdir}")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
separate_arguments(c_flags UNIX_COMMAND "${C_FLAGS}")
set(exe "${WORK_DIR}/pkg_config_consumer")
run("${C_COMPILER}" ${c_flags} "${consumer_dir}/pkg_config_consumer.c"
    -o "${exe}" ${flags} "-Wl,-rpath,${libdir}")
run("${exe}" "${WORK_DIR}/pkg_config_report.txt")
message(STATUS "pkg-config consumer: built, ran and checked its report")

# ---- Fortran host through pkg-config ----
if(FORTRAN_COMPILER)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "${pc_env}"
            "${PKG_CONFIG}" --variable=fortransource kivtiming
    OUTPUT_VARIABLE module_source OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(dir "${WORK_DIR}/fortran")
  file(MAKE_DIRECTORY "${dir}")
  set(exe "${dir}/fortran_host")
  separate_arguments(fortran_flags UNIX_COMMAND "${FORTRAN_FLAGS}")
  run("${FORTRAN_COMPILER}" ${fortran_flags} -J "${dir}" "${module_source}"
      "${FORTRAN_HOST}" -o "${exe}" ${flags} "-Wl,-rpath,${libdir}")
  run("${exe}" "${dir}/report.txt")
  check_fortran_report("${dir}/report.txt")
  message(STATUS "pkg-config consumer: Fortran host built and ran")
endif()
