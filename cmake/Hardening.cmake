# OMBRU_HARDENING (on in the presets) hardens the programs the way Debian's
# hardening=+all does: stack protector and stack clash protection, control
# flow protection where the compiler has it, _FORTIFY_SOURCE where the build
# optimises, full RELRO with BIND_NOW, and PIE. A packager who passes their own
# flags leaves it off, or keeps their choices: a hardening flag already in
# CMAKE_CXX_FLAGS, CMAKE_CXX_FLAGS_<TYPE> or CMAKE_EXE_LINKER_FLAGS is not
# added a second time.

# CMake takes CXXFLAGS and LDFLAGS from the environment at the first
# configure, but not CPPFLAGS, where dpkg-buildflags puts _FORTIFY_SOURCE:
# they are kept the same way, in the cache, and given to every compile.
# debhelper already appends them to CXXFLAGS; they are not added twice.
set(OMBRU_CPPFLAGS "$ENV{CPPFLAGS}" CACHE STRING "Preprocessor flags of every compile (CPPFLAGS at the first configure)")
if(NOT OMBRU_CPPFLAGS STREQUAL "")
  string(FIND " ${CMAKE_CXX_FLAGS} " " ${OMBRU_CPPFLAGS} " ombru_cppflags_given)
  if(ombru_cppflags_given EQUAL -1)
    separate_arguments(ombru_cppflags UNIX_COMMAND "${OMBRU_CPPFLAGS}")
    add_compile_options(${ombru_cppflags})
  endif()
endif()

option(OMBRU_HARDENING "Harden the programs: stack protector, _FORTIFY_SOURCE, RELRO, BIND_NOW, PIE" OFF)
if(NOT OMBRU_HARDENING)
  return()
endif()

string(TOUPPER "${CMAKE_BUILD_TYPE}" ombru_build_type)
set(ombru_compile_flags " ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${ombru_build_type}} ${OMBRU_CPPFLAGS} ")
set(ombru_link_flags " ${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${ombru_build_type}} ")

if(NOT ombru_compile_flags MATCHES " -f(no-)?stack-protector")
  add_compile_options(-fstack-protector-strong)
endif()
include(CheckCXXCompilerFlag)
foreach(flag stack-clash-protection cf-protection)
  string(MAKE_C_IDENTIFIER "OMBRU_HAS_${flag}" has_flag)
  check_cxx_compiler_flag(-f${flag} ${has_flag})
  if(${has_flag} AND NOT ombru_compile_flags MATCHES " -f(no-)?${flag}")
    add_compile_options(-f${flag})
  endif()
endforeach()

# glibc warns about _FORTIFY_SOURCE without optimisation, and the compiler
# about a second definition with another value: define it only when the last
# -O option optimises and the flags do not define it already.
string(REGEX MATCHALL " -O[^ ]*" ombru_levels "${ombru_compile_flags}")
list(POP_BACK ombru_levels ombru_level)
if(ombru_level AND NOT ombru_level STREQUAL " -O0"
   AND NOT ombru_compile_flags MATCHES "_FORTIFY_SOURCE")
  add_compile_definitions(_FORTIFY_SOURCE=2)
endif()

if(NOT ombru_link_flags MATCHES "-z,?relro")
  add_link_options(LINKER:-z,relro)
endif()
if(NOT ombru_link_flags MATCHES "-z,?now")
  add_link_options(LINKER:-z,now)
endif()

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
