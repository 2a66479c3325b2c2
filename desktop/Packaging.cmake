# The Debian package: cpack -G DEB in the release build folder makes skrivo_VERSION_ARCH.deb
# with everything installed above, its library dependencies worked out by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skrivo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Skrivo developers")
set(CPACK_PACKAGE_CONTACT "Skrivo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "handwriting notebook with pocket-sized pages")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SKRIVO_HOMEPAGE})
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Skrivo is a handwriting notebook for a 240 x 320 pen computer, running on the desktop as a\n"
    "window that is that pocket screen, shown at a whole-number zoom. Write and draw with the\n"
    "mouse or a pen tablet, erase, drag the ink, turn, add, delete and reorder pages. The\n"
    "skrivo-export command writes the pages as PNG pictures or one PDF.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The text of the note window and its dialogs is set in these faces; no library names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")

include(CPack)
