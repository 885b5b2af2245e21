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
# The hint names the file that is behind: for a new release, the one that
# does not name it yet is changed.
if(NOT ombru_upstream_version STREQUAL OMBRU_VERSION)
  if(ombru_upstream_version VERSION_GREATER OMBRU_VERSION)
    string(CONCAT ombru_version_hint "for the new release ${ombru_upstream_version}, "
                 "set OMBRU_VERSION in CMakeLists.txt to ${ombru_upstream_version}")
  elseif(ombru_upstream_version VERSION_LESS OMBRU_VERSION)
    set(ombru_version_hint "for the new release ${OMBRU_VERSION}, add a changelog entry (dch -v ${OMBRU_VERSION})")
  else()
    string(CONCAT ombru_version_hint "for a new release, set OMBRU_VERSION in CMakeLists.txt "
                 "and add a changelog entry (dch -v) of the same version")
  endif()
  message(FATAL_ERROR "${OMBRU_CHANGELOG} gives version ${ombru_package_version} (upstream "
                      "${ombru_upstream_version}) but OMBRU_VERSION in CMakeLists.txt is ${OMBRU_VERSION}; "
                      "${ombru_version_hint}.")
endif()
