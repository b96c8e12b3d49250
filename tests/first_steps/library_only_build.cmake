# Configures, builds and installs the library as a new user's machine would,
# with nothing but CMake and a C++ compiler: the optional parts' packages made
# unavailable, no C or Fortran compiler, no examples. The configure step must
# name each part it leaves out and why; the install lands in $HOME/kivtiming
# of a scratch home, where the README's first steps expect it.
#
#   cmake -DSOURCE_DIR=<KivTiming sources> -DWORK_DIR=<scratch>
#         -DGENERATOR=<gen> -DCXX_COMPILER=<c++> -P library_only_build.cmake
cmake_policy(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../support/run_step.cmake")

set(build "${WORK_DIR}/build")
set(prefix "${WORK_DIR}/home/kivtiming")
file(REMOVE_RECURSE "${WORK_DIR}")

set(unavailable)
foreach(package GTest benchmark CLI11 nlohmann_json)
  list(APPEND unavailable "-DCMAKE_DISABLE_FIND_PACKAGE_${package}=ON")
endforeach()
# A C or Fortran compiler that cannot run: enabling either language fails.
set(no_compiler "${WORK_DIR}/no-such-compiler")
run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${build}" -G "${GENERATOR}"
    -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
    "-DCMAKE_C_COMPILER=${no_compiler}" "-DCMAKE_Fortran_COMPILER=${no_compiler}"
    -DKIVTIMING_BUILD_EXAMPLES=OFF -DKIVTIMING_FORTRAN=OFF ${unavailable})
set(left_out "-- KivTiming: left out tests \\(not found: GTest\\); benchmarks \\(not found: benchmark\\); kivreport \\(not found: CLI11, nlohmann_json\\)\n")
if(NOT out MATCHES "${left_out}")
  message(FATAL_ERROR "no status line naming what was left out:\n${out}")
endif()
string(REGEX MATCHALL "-- KivTiming: left out" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${count} status lines of what was left out:\n${out}")
endif()

# Configured again with the options of the README's install block, the
# build says what the README quotes and leaves out the tests and benchmarks.
include("${CMAKE_CURRENT_LIST_DIR}/readme_section.cmake")
readme_section_blocks("${SOURCE_DIR}/README.md" "## First steps" first_steps)
list(GET first_steps_sh 0 install_block)
string(REGEX MATCHALL "-DKIVTIMING_[A-Z_]+=[A-Z]+" readme_options
       "${install_block}")
file(READ "${SOURCE_DIR}/README.md" readme)
string(REGEX MATCH "`(-- KivTiming: left out [^`]*)`" quoted "${readme}")
set(quoted "${CMAKE_MATCH_1}")
if(NOT readme_options OR NOT quoted)
  message(FATAL_ERROR "the README's first steps name no KIVTIMING_ option "
                      "(${readme_options}) or quote no status line")
endif()
run("${CMAKE_COMMAND}" ${readme_options} "${build}")
string(FIND "${out}" "${quoted}\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "configured with ${readme_options}, the build does not "
                      "say what the README quotes, \"${quoted}\":\n${out}")
endif()
foreach(part TESTS BENCHMARKS)
  if(NOT "-DKIVTIMING_BUILD_${part}=OFF" IN_LIST readme_options)
    message(FATAL_ERROR "the README's first steps build the ${part}")
  endif()
endforeach()

run("${CMAKE_COMMAND}" --build "${build}")
run("${CMAKE_COMMAND}" --install "${build}" --prefix "${prefix}")
foreach(file include/KivTiming/KivTiming.h lib/pkgconfig/kivtiming.pc
             lib/cmake/KivTiming/KivTimingConfig.cmake)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
if(EXISTS "${prefix}/bin/kivreport")
  message(FATAL_ERROR "kivreport installed, though its packages were missing")
endif()
message(STATUS "library alone: configured, built and installed in ${prefix}")
