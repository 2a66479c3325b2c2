# The Debian package: cpack -G DEB in the release build folder makes
# skrivo_VERSION-REVISION_ARCH.deb with everything installed above, its library dependencies
# worked out by dpkg-shlibdeps. The revision is the changelog's: the newest entry there must be
# this version's.
file(STRINGS changelog newest_entry LIMIT_COUNT 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/changelog)
if(NOT newest_entry MATCHES "^skrivo \\(${PROJECT_VERSION}-([0-9]+)\\) ")
    message(FATAL_ERROR "desktop/changelog's newest entry is not version ${PROJECT_VERSION}: "
                        "${newest_entry}")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_1})

set(SKRIVO_MAINTAINER "${SKRIVO_CONTACT}"
    CACHE STRING "The Debian package's maintainer, as \"name <address>\"")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skrivo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${SKRIVO_DEVELOPER}")
set(CPACK_PACKAGE_CONTACT "${SKRIVO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "handwriting notebook with pocket-sized pages")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SKRIVO_HOMEPAGE})
# Each line within the 80 columns a package's description has, its leading space included.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Skrivo is a handwriting notebook for a 240 x 320 pen computer, running on the\n"
    "desktop as a window that is that pocket screen, shown at a whole-number zoom.\n"
    "Write and draw with the mouse or a pen tablet, erase, drag the ink, turn, add,\n"
    "delete and reorder pages. The skrivo-export command writes the pages as PNG\n"
    "pictures or one PDF.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The text of the note window and its dialogs is set in these faces; no library names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")

# The programs are stripped as the distribution strips its own (CPACK_STRIP_FILES would keep the
# compiler's .comment notes), and the lintian overrides added, by a script cpack runs on the
# staged files.
set(CPACK_SKRIVO_STRIP ${CMAKE_STRIP})
set(CPACK_SKRIVO_PROGRAMS skrivo skrivo-export)
set(CPACK_SKRIVO_LINTIAN_OVERRIDES ${CMAKE_CURRENT_SOURCE_DIR}/lintian-overrides)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/PackageStage.cmake)

include(CPack)
