# Builds the library as BUILD_SHARED_LIBS=OFF makes it, libKivTiming.a,
# installs it into a scratch prefix and checks it: the archive defines the
# seven entry points and no other global outside the namespace kiv
# (check_exports.cmake), and the C example host, linked statically once
# through find_package in a project of C alone (tests/static) and once with
# the flags of `pkg-config --static`, runs with no KivTiming library to load
# and writes its report block.
#
#   cmake -DSOURCE_DIR=<KivTiming sources> -DWORK_DIR=<scratch>
#         -DGENERATOR=<gen> -DC_COMPILER=<cc> -DCXX_COMPILER=<c++>
#         -DNM=<nm> -DREADELF=<readelf> -DPKG_CONFIG=<pkg-config>
#         -P check_static_build.cmake
cmake_policy(VERSION 3.25)
include("${SOURCE_DIR}/tests/support/run_step.cmake")
include("${SOURCE_DIR}/tests/example_hosts.cmake")

set(build "${WORK_DIR}/build")
set(prefix "${WORK_DIR}/prefix")
file(REMOVE_RECURSE "${WORK_DIR}")
set(compilers -G "${GENERATOR}" "-DCMAKE_C_COMPILER=${C_COMPILER}"
    "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}")
run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${build}" ${compilers}
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_INSTALL_LIBDIR=lib -DKIVTIMING_BUILD_TESTS=OFF
    -DKIVTIMING_BUILD_BENCHMARKS=OFF -DKIVTIMING_BUILD_TOOLS=OFF
    -DKIVTIMING_BUILD_EXAMPLES=OFF -DKIVTIMING_FORTRAN=OFF)
run("${CMAKE_COMMAND}" --build "${build}")
run("${CMAKE_COMMAND}" --install "${build}" --prefix "${prefix}")

file(GLOB shared "${prefix}/lib/libKivTiming.so*")
if(shared OR NOT EXISTS "${prefix}/lib/libKivTiming.a")
  message(FATAL_ERROR "BUILD_SHARED_LIBS=OFF installed no libKivTiming.a "
                      "alone: ${shared}")
endif()
run("${CMAKE_COMMAND}" "-DLIBRARY=${prefix}/lib/libKivTiming.a" "-DNM=${NM}"
    -P "${SOURCE_DIR}/tests/check_exports.cmake")
message(STATUS "libKivTiming.a: ${out}")

set(source c_host.c)
kivtiming_example_host(${source} title entries)
# check_host(<exe>): linked with no KivTiming library to load, it runs and
# writes its report block.
function(check_host host)
  run("${READELF}" -d "${host}")
  if(out MATCHES "KivTiming")
    message(FATAL_ERROR "${host} needs a KivTiming library at run time:\n${out}")
  endif()
  run("${CMAKE_COMMAND}" "-DHOST=${host}" "-DREPORT=${host}_report.txt"
      "-DTITLE=${title}" "-DENTRIES=${entries}"
      -P "${SOURCE_DIR}/tests/run_example_host.cmake")
endfunction()

set(host_build "${WORK_DIR}/find_package")
run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}/tests/static" -B "${host_build}"
    ${compilers} "-DCMAKE_PREFIX_PATH=${prefix}"
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
    "-DKIVTIMING_HOST_SOURCE=${SOURCE_DIR}/examples/${source}")
run("${CMAKE_COMMAND}" --build "${host_build}")
check_host("${host_build}/c_host")
message(STATUS "find_package: a C project linked the static library")

run("${CMAKE_COMMAND}" -E env "PKG_CONFIG_PATH=${prefix}/lib/pkgconfig"
    "${PKG_CONFIG}" --static --cflags --libs kivtiming)
string(STRIP "${out}" flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
run("${C_COMPILER}" "${SOURCE_DIR}/examples/${source}"
    -o "${WORK_DIR}/pkg_config_host" ${flags})
check_host("${WORK_DIR}/pkg_config_host")
message(STATUS "pkg-config --static: a C host linked the static library")
