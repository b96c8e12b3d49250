# The example hosts and what their report blocks hold, for the tests of the
# build tree and for the check of the installed Debian packages. Rows: test,
# target, title, expected entries (indented names, comma-separated, in
# order), source under examples/.
set(kivtiming_example_hosts
  "CHost|kivtiming_c_example|C host|  Setup,  Solve,    Step,    Step,    Step|c_host.c"
  "CxxHostWithScopedTimers|kivtiming_cpp_example|C++ host|  Solve,    Step 1,      Assemble,      Refine,    Step 2,      Assemble,      Refine|cpp_host.cc"
  "FortranHost|kivtiming_fortran_example|Fortran host|  Setup,  Solve,    Step,    Step,    Step|fortran_host.f90"
)

# kivtiming_example_host(<source> <title var> <entries var>): the title and
# the expected entries of the example host built from <source>.
function(kivtiming_example_host source title_var entries_var)
  foreach(row IN LISTS kivtiming_example_hosts)
    string(REPLACE "|" ";" row "${row}")
    list(POP_FRONT row test target title entries row_source)
    if(row_source STREQUAL source)
      set(${title_var} "${title}" PARENT_SCOPE)
      set(${entries_var} "${entries}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no example host is built from ${source}")
endfunction()
