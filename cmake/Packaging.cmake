# The Debian package: scripts/package.sh builds the program alone and runs
# `cpack -G DEB` in its build folder, which makes
# velkor_<version>-<release>_<arch>.deb with the program in /usr/games, the
# desktop entry, the icons, the software-centre entry, the manual page
# velkor(6), the copyright file and the Debian changelog, all under /usr.
#
# lintian finds no error in it. What it still reports, and why it stays:
# - W initial-upload-closes-no-bugs: the one changelog entry closes no Debian
#   bug; the package is not meant for Debian's archive, so there is no bug
#   asking for it to close.
# - I hardening-no-fortify-functions: built with -D_FORTIFY_SOURCE=2, but the
#   program's own code makes no call whose size the compiler knows, so no
#   checked variant is linked.
# - I binary-has-unneeded-section .comment: CPack's strip keeps the
#   compiler's version note, a few dozen bytes.
# The package names no home page: the project has no site of its own.

set(VELKOR_MAINTAINER "Velkor developers <velkor@velkor.example>" CACHE STRING
  "Name and address of the package's maintainer")
set(VELKOR_DEB_RELEASE 1)
set(VELKOR_DEB_VERSION ${PROJECT_VERSION}-${VELKOR_DEB_RELEASE})

# Debian keeps manual pages and changelogs compressed; -n leaves the name and
# time out, so the same text gives the same bytes.
find_program(VELKOR_GZIP gzip REQUIRED)
function(velkor_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${VELKOR_GZIP} -9 -n -c ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${source}")
endfunction()

set(velkor_manpage ${PROJECT_BINARY_DIR}/velkor.6.gz)
velkor_gzip(${PROJECT_SOURCE_DIR}/docs/velkor.6 ${velkor_manpage})
install(FILES ${velkor_manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in
  ${PROJECT_BINARY_DIR}/changelog.Debian @ONLY)
set(velkor_changelog ${PROJECT_BINARY_DIR}/changelog.Debian.gz)
velkor_gzip(${PROJECT_BINARY_DIR}/changelog.Debian ${velkor_changelog})
add_custom_target(velkor_package_docs ALL DEPENDS ${velkor_manpage} ${velkor_changelog})
install(FILES ${velkor_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The copyright file carries LICENSE's permission text, indented one space
# and with blank lines as " .", as the machine-readable format wants it.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE velkor_license)
string(FIND "${velkor_license}" "Permission is hereby granted" velkor_start)
string(SUBSTRING "${velkor_license}" ${velkor_start} -1 velkor_license)
string(STRIP "${velkor_license}" velkor_license)
string(REPLACE "\n\n" "\n.\n" velkor_license "${velkor_license}")
string(REPLACE "\n" "\n " VELKOR_LICENSE_TEXT " ${velkor_license}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in
  ${PROJECT_BINARY_DIR}/copyright @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velkor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VELKOR_DEB_RELEASE})
set(CPACK_PACKAGE_CONTACT "${VELKOR_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELKOR_MAINTAINER}")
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
# Debug information stays in the build tree.
set(CPACK_STRIP_FILES ON)
# The libraries the program links come from dpkg-shlibdeps; Qt's Wayland
# platform plugin lets it run natively there instead of through XWayland.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
include(CPack)
