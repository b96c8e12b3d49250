# Installs a built KivTiming tree into a fresh prefix, checks what landed
# there, then builds and runs hosts from outside the tree: through
# find_package, through add_subdirectory of the sources, and a C host
# compiled with nothing but the flags pkg-config gives, which must be plain
# paths into the prefix, and with MESON a Meson host through pkg-config.
# With FORTRAN_COMPILER set, each route also builds
# and runs the Fortran example host (installed: with the compiled module and
# with the module's source). Then the tree is moved, and the package and
# pkg-config's --define-prefix must still serve hosts.
#
#   cmake -DBUILD_DIR=<KivTiming build> -DSOURCE_DIR=<KivTiming sources>
#         -DWORK_DIR=<scratch> -DLIBDIR=<lib dir under the prefix>
#         -DGENERATOR=<gen> -DBUILD_TYPE=<type> -DC_COMPILER=<cc>
#         -DCXX_COMPILER=<c++> -DPKG_CONFIG=<pkg-config> -DREADELF=<readelf>
#         [-DC_FLAGS=<flags> -DCXX_FLAGS=<flags>]
#         [-DFORTRAN_COMPILER=<fc> -DFORTRAN_HOST=<fortran_host.f90>
#          -DFORTRAN_FLAGS=<flags>] [-DKIVREPORT=ON: the tool is installed]
#         [-DMESON=<meson>: a Meson host is built too]
#
# The flags are those of the library's own build, so that hosts of a
# sanitized library are sanitized too (its runtime must come first).
#         -P consume_install.cmake
cmake_policy(VERSION 3.25)

set(prefix "${WORK_DIR}/prefix")
set(consumer_dir "${CMAKE_CURRENT_LIST_DIR}")

include("${CMAKE_CURRENT_LIST_DIR}/../support/run_step.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
    --config "${BUILD_TYPE}")

# ---- What the install tree holds ----
set(expected_files
    "${LIBDIR}/libKivTiming.so.1.0.0"
    "${LIBDIR}/libKivTiming.so.1"
    "${LIBDIR}/libKivTiming.so"
    "include/KivTiming/KivTiming.h"
    "include/KivTiming/KivTiming.hpp"
    "include/KivTiming/kiv_timing.f90"
    "${LIBDIR}/cmake/KivTiming/KivTimingConfig.cmake"
    "${LIBDIR}/cmake/KivTiming/KivTimingConfigVersion.cmake"
    "${LIBDIR}/cmake/KivTiming/KivTimingTargets.cmake"
    "${LIBDIR}/pkgconfig/kivtiming.pc"
    "share/doc/KivTiming/LICENSE"
    "share/doc/KivTiming/CHANGELOG.md"
    "share/doc/KivTiming/README.md"
    "share/doc/KivTiming/report-format.md")
if(FORTRAN_COMPILER)
  list(APPEND expected_files
    "include/KivTiming/fortran/kiv_timing.mod"
    "${LIBDIR}/libKivTimingFortran.a"
    "${LIBDIR}/cmake/KivTiming/KivTimingFortranTargets.cmake"
    "${LIBDIR}/pkgconfig/kivtiming-fortran.pc")
endif()
if(KIVREPORT)
  list(APPEND expected_files "bin/kivreport" "share/doc/KivTiming/kivreport.md")
endif()
foreach(file IN LISTS expected_files)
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
    if(mode STREQUAL "package")
      run("${dir}/fortran_source_consumer" "${dir}/fortran_source_report.txt")
      check_fortran_report("${dir}/fortran_source_report.txt")
    endif()
    message(STATUS "${mode} consumer: Fortran host built and ran")
  endif()
endforeach()

# ---- pkg-config hosts ----
# pkg_config(<out> <arg>...): pkg-config's answer for the installed tree.
function(pkg_config out)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "PKG_CONFIG_PATH=${pc_path}"
            "${PKG_CONFIG}" ${ARGN}
    OUTPUT_VARIABLE answer OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "pkg-config ${ARGN} failed: ${error}")
  endif()
  set(${out} "${answer}" PARENT_SCOPE)
endfunction()

# check_plain_paths(<root> <flags>...): every path pkg-config gave is a
# plain path under <root>, as the host's RUNPATH and include path get it.
function(check_plain_paths root)
  foreach(flag IN LISTS ARGN)
    string(REGEX REPLACE "^-[IL]" "" path "${flag}")
    if(path MATCHES "^/")
      cmake_path(NORMAL_PATH path OUTPUT_VARIABLE normal)
      cmake_path(IS_PREFIX root "${path}" under_root)
      if(NOT path STREQUAL normal OR NOT under_root)
        message(FATAL_ERROR "pkg-config gave ${flag}, "
                            "not a plain path under ${root}")
      endif()
    endif()
  endforeach()
endfunction()

separate_arguments(c_flags UNIX_COMMAND "${C_FLAGS}")
separate_arguments(fortran_flags UNIX_COMMAND "${FORTRAN_FLAGS}")

# build_pkg_config_hosts(<root> <dir> [--define-prefix]): builds and runs the
# C host and, with Fortran, the Fortran host both ways, with the flags
# pkg-config gives for the tree in <root>, the library found at run time
# through -Wl,-rpath from pkg-config's libdir.
function(build_pkg_config_hosts root dir)
  set(pc_path "${root}/${LIBDIR}/pkgconfig")
  file(MAKE_DIRECTORY "${dir}")
  pkg_config(flags ${ARGN} --cflags --libs "kivtiming >= 1.0")
  pkg_config(libdir ${ARGN} --variable=libdir kivtiming)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  if(NOT flags MATCHES "-lKivTiming")
    message(FATAL_ERROR "pkg-config gave no flags for kivtiming: '${flags}'")
  endif()
  if(NOT libdir STREQUAL "${root}/${LIBDIR}")
    message(FATAL_ERROR "kivtiming.pc gives libdir ${libdir}, "
                        "not ${root}/${LIBDIR}")
  endif()
  check_plain_paths("${root}" ${flags})
  run("${C_COMPILER}" ${c_flags} "${consumer_dir}/pkg_config_consumer.c"
      -o "${dir}/c_host" ${flags} "-Wl,-rpath,${libdir}")
  run("${dir}/c_host" "${dir}/c_report.txt")
  message(STATUS "pkg-config ${ARGN}: C host built, ran and checked its report")
  if(NOT FORTRAN_COMPILER)
    return()
  endif()

  # The module's source, compiled with the host.
  pkg_config(module_source ${ARGN} --variable=fortransource kivtiming)
  check_plain_paths("${root}" "${module_source}")
  run("${FORTRAN_COMPILER}" ${fortran_flags} -J "${dir}" "${module_source}"
      "${FORTRAN_HOST}" -o "${dir}/fortran_source_host" ${flags}
      "-Wl,-rpath,${libdir}")
  run("${dir}/fortran_source_host" "${dir}/fortran_source_report.txt")
  check_fortran_report("${dir}/fortran_source_report.txt")

  # The compiled module, found through its own .pc file.
  pkg_config(module_flags ${ARGN} --cflags --libs kivtiming-fortran)
  separate_arguments(module_flags UNIX_COMMAND "${module_flags}")
  check_plain_paths("${root}" ${module_flags})
  file(MAKE_DIRECTORY "${dir}/module")
  run("${FORTRAN_COMPILER}" ${fortran_flags} -J "${dir}/module"
      "${FORTRAN_HOST}" -o "${dir}/fortran_host" ${module_flags}
      "-Wl,-rpath,${libdir}")
  run("${dir}/fortran_host" "${dir}/fortran_report.txt")
  check_fortran_report("${dir}/fortran_report.txt")
  message(STATUS "pkg-config ${ARGN}: Fortran host built and ran, "
                 "with the module's source and with the compiled module")
endfunction()

build_pkg_config_hosts("${prefix}" "${WORK_DIR}/pkg-config")

# ---- Meson host, through pkg-config ----
if(MESON)
  run("${CMAKE_COMMAND}" "-DSOURCE_DIR=${SOURCE_DIR}" "-DWORK_DIR=${WORK_DIR}/meson"
      "-DMESON=${MESON}" "-DPKG_CONFIG_PATH=${prefix}/${LIBDIR}/pkgconfig"
      "-DC_COMPILER=${C_COMPILER}" "-DC_FLAGS=${C_FLAGS}"
      -P "${SOURCE_DIR}/tests/meson_host/check_meson_host.cmake")
  message(STATUS "Meson: the C host built through dependency('kivtiming'), ran and installed")
endif()

# ---- The same tree, moved ----
# The CMake package finds its files from its own place; pkg-config's
# --define-prefix does the same for the .pc files.
set(moved "${WORK_DIR}/moved/prefix")
file(MAKE_DIRECTORY "${WORK_DIR}/moved")
file(RENAME "${prefix}" "${moved}")
build_pkg_config_hosts("${moved}" "${WORK_DIR}/moved/pkg-config"
                       --define-prefix)
set(dir "${WORK_DIR}/moved/package")
run("${CMAKE_COMMAND}" -S "${consumer_dir}" -B "${dir}" ${common}
    "-DCMAKE_PREFIX_PATH=${moved}" "-DKIVTIMING_EXPECTED_PREFIX=${moved}")
run("${CMAKE_COMMAND}" --build "${dir}")
run("${dir}/consumer" "${dir}/report.txt")
if(FORTRAN_COMPILER)
  run("${dir}/fortran_consumer" "${dir}/fortran_report.txt")
  check_fortran_report("${dir}/fortran_report.txt")
endif()
message(STATUS "moved tree: package consumers built, ran and checked their reports")
