# Builds and runs the C, C++ and Fortran example hosts against a KivTiming
# installed in a system prefix (the Debian packages in /usr), once through
# find_package and once with nothing but the flags pkg-config gives, checks
# each report block, builds a Meson host, and reads one block with the
# installed kivreport, whose --version and manual page it checks too. With
# -DPYTHON=<interpreter>, a Python host uses the installed package too, and
# the package's modules must then have byte-code (the interpreter's, or
# compiled at install).
#
#   cmake -DSOURCE_DIR=<KivTiming sources> -DWORK_DIR=<scratch>
#         -DVERSION=<version> [-DPREFIX=/usr] [-DPYTHON=/usr/bin/python3]
#         -P check_installed_package.cmake
cmake_policy(VERSION 3.25)

if(NOT PREFIX)
  set(PREFIX /usr)
endif()
include("${SOURCE_DIR}/tests/example_hosts.cmake")
find_program(PKG_CONFIG NAMES pkg-config pkgconf REQUIRED)
find_program(KIVREPORT kivreport PATHS "${PREFIX}/bin" NO_DEFAULT_PATH REQUIRED)
set(compiler_c cc)
set(compiler_cc c++)
set(compiler_f90 gfortran)
set(package_c kivtiming)
set(package_cc kivtiming)
set(package_f90 kivtiming-fortran)

include("${CMAKE_CURRENT_LIST_DIR}/../support/run_step.cmake")

# check_host(<exe> <title> <entries> [<runner>]): runs it (under the runner,
# such as an interpreter for a script) and checks its report block.
function(check_host exe title entries)
  run("${CMAKE_COMMAND}" "-DHOST=${exe}" "-DEMULATOR=${ARGV3}"
      "-DREPORT=${exe}_report.txt" "-DTITLE=${title}" "-DENTRIES=${entries}"
      -P "${SOURCE_DIR}/tests/run_example_host.cmake")
endfunction()


file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# ---- find_package ----
set(dir "${WORK_DIR}/find_package")
run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}/tests/package" -B "${dir}"
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF "-DKIVTIMING_EXPECTED_PREFIX=${PREFIX}")
run("${CMAKE_COMMAND}" --build "${dir}")
foreach(row IN LISTS kivtiming_example_hosts)
  string(REPLACE "|" ";" row "${row}")
  list(POP_FRONT row test target title entries source)
  string(REGEX REPLACE "\\.[a-z0-9]+$" "" name "${source}")
  check_host("${dir}/${name}" "${title}" "${entries}")
  message(STATUS "find_package: ${source} built, ran and wrote its report")
endforeach()

# ---- pkg-config ----
set(dir "${WORK_DIR}/pkg-config")
file(MAKE_DIRECTORY "${dir}")
foreach(row IN LISTS kivtiming_example_hosts)
  string(REPLACE "|" ";" row "${row}")
  list(POP_FRONT row test target title entries source)
  string(REGEX MATCH "[a-z0-9]+$" extension "${source}")
  string(REGEX REPLACE "\\.[a-z0-9]+$" "" name "${source}")
  run("${PKG_CONFIG}" --cflags --libs "${package_${extension}}")
  string(STRIP "${out}" flags)
  if(flags MATCHES "\\.\\.")
    message(FATAL_ERROR "pkg-config gave paths that are not plain: ${flags}")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  run("${compiler_${extension}}" "${SOURCE_DIR}/examples/${source}"
      -o "${dir}/${name}" ${flags})
  check_host("${dir}/${name}" "${title}" "${entries}")
  message(STATUS "pkg-config: ${source} built, ran and wrote its report")
endforeach()

# ---- Meson ----
find_program(MESON meson REQUIRED)
run("${CMAKE_COMMAND}" "-DSOURCE_DIR=${SOURCE_DIR}" "-DWORK_DIR=${WORK_DIR}/meson"
    "-DMESON=${MESON}" -P "${SOURCE_DIR}/tests/meson_host/check_meson_host.cmake")
message(STATUS "Meson: the C host built through dependency('kivtiming'), ran and installed")

# ---- kivreport ----
run("${KIVREPORT}" --version)
if(NOT out STREQUAL "kivreport ${VERSION}\n")
  message(FATAL_ERROR "kivreport --version printed '${out}', not the "
                      "package's version ${VERSION}")
endif()
find_program(MAN man REQUIRED)
run("${CMAKE_COMMAND}" -E env MANWIDTH=80 "${MAN}" -P cat kivreport)
if(NOT out MATCHES "NAME\n+ +kivreport +- +list" OR NOT out MATCHES "--version")
  message(FATAL_ERROR "man kivreport did not show the tool's page:\n${out}")
endif()
message(STATUS "kivreport: --version and man kivreport")
run("${KIVREPORT}" summary "${dir}/cpp_host_report.txt")
if(NOT out MATCHES "Solve/Step 1/Assemble")
  message(FATAL_ERROR "kivreport summary lacks the host's call paths:\n${out}")
endif()
message(STATUS "kivreport: summary of the C++ host's report")

if(PYTHON)
  file(COPY "${SOURCE_DIR}/tests/package/python_host.py"
       DESTINATION "${WORK_DIR}")
  check_host("${WORK_DIR}/python_host.py" "Python host" "  Solve" "${PYTHON}")
  run("${PYTHON}" -c "import os, kivtiming\nprint(os.path.dirname(kivtiming.__file__))")
  string(STRIP "${out}" package_dir)
  # Every file of the sources' package, whatever its kind (py.typed too).
  file(GLOB_RECURSE sources LIST_DIRECTORIES false
       RELATIVE "${SOURCE_DIR}/python/kivtiming" "${SOURCE_DIR}/python/kivtiming/*")
  list(FILTER sources EXCLUDE REGEX "(^|/)__pycache__/|\\.py[co]$")
  foreach(file IN LISTS sources)
    if(NOT EXISTS "${package_dir}/${file}")
      message(FATAL_ERROR "python/kivtiming/${file} is not installed in ${package_dir}")
    endif()
  endforeach()
  file(GLOB byte_code "${package_dir}/__pycache__/*.pyc")
  if(NOT byte_code)
    message(FATAL_ERROR "no byte-code in ${package_dir}/__pycache__")
  endif()
  message(STATUS "Python: the installed package timed a host, from byte-code")

  # Other interpreters: a virtual environment made from this one with
  # --system-site-packages sees the package; one that does not look in
  # Debian's dist-packages (here the interpreter without its site folders)
  # finds it through PYTHONPATH.
  run("${PYTHON}" -m venv --system-site-packages "${WORK_DIR}/venv")
  check_host("${WORK_DIR}/python_host.py" "Python host" "  Solve"
             "${WORK_DIR}/venv/bin/python")
  execute_process(COMMAND "${PYTHON}" -S -c "import kivtiming"
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(status EQUAL 0)
    message(FATAL_ERROR "${PYTHON} -S found kivtiming without its site folders")
  endif()
  cmake_path(GET package_dir PARENT_PATH site_dir)
  run("${CMAKE_COMMAND}" -E env "PYTHONPATH=${site_dir}" "${PYTHON}" -S
      "${WORK_DIR}/python_host.py" "${WORK_DIR}/pythonpath_report.txt")
  expect_report_title("${WORK_DIR}/pythonpath_report.txt" "Python host")
  message(STATUS "Python: found from a venv with --system-site-packages, "
                 "and through PYTHONPATH")
endif()
