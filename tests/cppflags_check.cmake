# Configures the project in SCRATCH with CPPFLAGS and CXXFLAGS from the
# environment, as a packager who exports dpkg-buildflags would, and checks
# that the compile line of a program's source holds every flag of EXPECT
# exactly once.
# cmake -DSOURCE=<tree> -DSCRATCH=<dir> -DCPPFLAGS=... -DCXXFLAGS=... -DEXPECT=<flags> [-DHARDENING=ON] -P cppflags_check.cmake
file(REMOVE_RECURSE ${SCRATCH})
if(NOT DEFINED HARDENING)
  set(HARDENING OFF)
endif()
set(ENV{CPPFLAGS} "${CPPFLAGS}")
set(ENV{CXXFLAGS} "${CXXFLAGS}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${SCRATCH} -DCMAKE_BUILD_TYPE=None -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
          -DBUILD_TESTING=OFF -DOMBRU_BENCHMARKS=OFF -DOMBRU_HARDENING=${HARDENING}
  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configure failed:\n${output}")
endif()
file(READ ${SCRATCH}/compile_commands.json commands)
string(REGEX MATCH "\"command\": \"[^\"]*core/model/hexagram.cpp\"" line "${commands}")
if(line STREQUAL "")
  message(FATAL_ERROR "no compile command for core/model/hexagram.cpp")
endif()
separate_arguments(expected UNIX_COMMAND "${EXPECT}")
string(REGEX MATCHALL "[^ ]+" words "${line}")
foreach(flag IN LISTS expected)
  set(count 0)
  foreach(word IN LISTS words)
    if(word STREQUAL flag)
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${flag} is ${count} times on the compile line: ${line}")
  endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
message(STATUS "each of ${EXPECT} once: ${line}")
