# `cmake --install` puts both programs and their manual pages under the GNU
# directories (CMAKE_INSTALL_BINDIR, CMAKE_INSTALL_MANDIR); the Debian package
# (debian/) installs them through the same rules.
include(GNUInstallDirs)

# The manual pages take their version from the top CMakeLists.txt: the
# templates man/*.6.in become the pages in the build folder only.
set(OMBRU_MAN_DIR ${CMAKE_BINARY_DIR}/man)
configure_file(${PROJECT_SOURCE_DIR}/man/ombru.6.in ${OMBRU_MAN_DIR}/ombru.6 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/man/sorvel.6.in ${OMBRU_MAN_DIR}/sorvel.6 @ONLY)

foreach(program ombru sorvel)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
  install(FILES ${OMBRU_MAN_DIR}/${program}.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()
