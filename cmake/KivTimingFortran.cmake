# Enables Fortran when a compiler is present, so that the kiv_timing module
# and the Fortran example host are built; without one they are left out and
# everything else builds as before. Sets KIVTIMING_HAVE_FORTRAN.
#
# Included from the top-level list file: enable_language() must run in the
# directory that holds every target using the language.
# On by default for this project's own build, and for a host project that has
# enabled Fortran itself before adding this one as a subdirectory; a C or C++
# host that adds it gets no Fortran compiler enabled behind its back.
get_property(kivtiming_languages GLOBAL PROPERTY ENABLED_LANGUAGES)
if(PROJECT_IS_TOP_LEVEL OR "Fortran" IN_LIST kivtiming_languages)
  set(kivtiming_fortran_default ON)
else()
  set(kivtiming_fortran_default OFF)
endif()
option(KIVTIMING_FORTRAN
       "Build the Fortran module and host when a Fortran compiler is found"
       ${kivtiming_fortran_default})

set(KIVTIMING_HAVE_FORTRAN OFF)
if(KIVTIMING_FORTRAN)
  include(CheckLanguage)
  check_language(Fortran)
  if(CMAKE_Fortran_COMPILER)
    enable_language(Fortran)
    set(KIVTIMING_HAVE_FORTRAN ON)
  else()
    message(STATUS "KivTiming: no Fortran compiler found, "
                   "the Fortran module is not built")
  endif()
endif()

# kivtiming_fortran_warnings(<target>): the warning set for Fortran sources.
function(kivtiming_fortran_warnings target)
  if(CMAKE_Fortran_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE
      $<$<COMPILE_LANGUAGE:Fortran>:-Wall -Wextra -pedantic -std=f2008>)
    if(KIVTIMING_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE
        $<$<COMPILE_LANGUAGE:Fortran>:-Werror>)
    endif()
  endif()
endfunction()
