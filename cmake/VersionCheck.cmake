# The Debian package is named after ombru and carries ombru's version: the
# newest entry of the changelog (OMBRU_CHANGELOG) must name OMBRU_VERSION, or
# the configure step stops here.
# Also runs on its own: cmake -DOMBRU_VERSION=3.8 -DOMBRU_CHANGELOG=<file> -P cmake/VersionCheck.cmake
file(STRINGS ${OMBRU_CHANGELOG} ombru_changelog_head LIMIT_COUNT 1)
if(NOT ombru_changelog_head MATCHES "^ombru \\(([^)-]+)(-[^)]*)?\\) ")
  message(FATAL_ERROR "${OMBRU_CHANGELOG} does not begin with an entry for ombru: ${ombru_changelog_head}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL OMBRU_VERSION)
  message(FATAL_ERROR "${OMBRU_CHANGELOG} gives version ${CMAKE_MATCH_1} but OMBRU_VERSION in "
                      "CMakeLists.txt is ${OMBRU_VERSION}; add a changelog entry (dch -v ${OMBRU_VERSION}).")
endif()
