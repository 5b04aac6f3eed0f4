# The Debian package: `cpack -G DEB` in the build folder makes
# velkor_<version>_<arch>.deb with the program, the desktop entry, the icon and
# the manual page velkor(6), all under /usr.

# Debian keeps manual pages compressed; -n leaves the name and time out, so the
# same page gives the same bytes.
find_program(VELKOR_GZIP gzip REQUIRED)
set(velkor_manpage ${PROJECT_BINARY_DIR}/velkor.6.gz)
add_custom_command(OUTPUT ${velkor_manpage}
  COMMAND ${VELKOR_GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/docs/velkor.6 > ${velkor_manpage}
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/velkor.6
  COMMENT "Compressing the manual page velkor(6)")
add_custom_target(velkor_manpage ALL DEPENDS ${velkor_manpage})
install(FILES ${velkor_manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velkor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Velkor developers <velkor@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "white wireframe cube that turns in perspective")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A small full-screen desktop toy: a white wireframe cube, seen in perspective,\n\
turns by itself on a dark surface. Letter keys and mouse drags shift, turn,\n\
scale and push it; a line of live numbers can be shown above it. Texts in\n\
Spanish.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
