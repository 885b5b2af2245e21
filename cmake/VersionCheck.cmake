# The Debian package is named after ombru and carries ombru's version: the
# upstream part of the newest entry of the changelog (OMBRU_CHANGELOG) must
# be OMBRU_VERSION, or the configure step stops here. What the archive adds
# to a version without a new upstream release is left out before comparing:
# an epoch ("1:"), a Debian revision ("-1"), a binNMU ("+b1"), a
# non-maintainer upload ("+nmu1"), a stable or security update
# ("+deb13u1", "~deb12u1") and a backport ("~bpo12+1").
# Also runs on its own: cmake -DOMBRU_VERSION=3.8 -DOMBRU_CHANGELOG=<file> -P cmake/VersionCheck.cmake
file(STRINGS ${OMBRU_CHANGELOG} ombru_changelog_head LIMIT_COUNT 1)
if(NOT ombru_changelog_head MATCHES "^ombru \\(([^) ]+)\\) ")
  message(FATAL_ERROR "${OMBRU_CHANGELOG} does not begin with an entry for ombru: ${ombru_changelog_head}")
endif()
set(ombru_package_version ${CMAKE_MATCH_1})
string(REGEX REPLACE "^[0-9]+:" "" ombru_upstream_version "${ombru_package_version}")
string(REGEX REPLACE "-[^-]*$" "" ombru_upstream_version "${ombru_upstream_version}")
while(ombru_upstream_version MATCHES "^(.+)(\\+b[0-9]+|\\+nmu[0-9]+|[~+]deb[0-9]+u[0-9]+|~bpo[0-9]+\\+[0-9]+)$")
  set(ombru_upstream_version ${CMAKE_MATCH_1})
endwhile()
if(NOT ombru_upstream_version STREQUAL OMBRU_VERSION)
  message(FATAL_ERROR "${OMBRU_CHANGELOG} gives version ${ombru_package_version} (upstream "
                      "${ombru_upstream_version}) but OMBRU_VERSION in CMakeLists.txt is ${OMBRU_VERSION}; "
                      "add a changelog entry (dch -v ${OMBRU_VERSION}).")
endif()
