# The Debian package of the game, made by `cpack` in a build configured with the install prefix
# /usr (the preset "game"): the program (in /usr/games), its game library, the assets, the menu
# entry, the icon, the software-centre description, the manual page, the copyright and the
# changelog. Its dependencies are the runtime libraries the program
# and the game library link, as dpkg-shlibdeps finds them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dorvanel)
set(CPACK_PACKAGE_VENDOR "The Dorvanel developers")
set(CPACK_PACKAGE_CONTACT "The Dorvanel developers <developers@dorvanel.org>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://dorvanel.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "one-touch runner: a frog hops across islands against the clock")
# Lines of at most 80 characters, as Debian's description format has them.
set(CPACK_PACKAGE_DESCRIPTION
    "The frog runs by itself; one touch makes it jump. Hop from island to island,
gather time on the way and get as far as you can before the countdown reaches
zero. Play with the mouse, the keyboard or a gamepad.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the installed assets link to (desktop/CMakeLists.txt); dpkg-shlibdeps adds the
# libraries.
string(REPLACE ";" ", " CPACK_DEBIAN_PACKAGE_DEPENDS "${DORVANEL_LINKED_FONT_PACKAGES}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    ${CMAKE_BINARY_DIR}/src ${CMAKE_INSTALL_PREFIX}/${DORVANEL_INSTALL_PRIVATE_LIBDIR})
include(CPack)
