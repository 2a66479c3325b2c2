# The distribution's compiler and linker flags, those its own packages are built with, hardening
# among them: fortify, stack protector, relro, bind-now, and PIE where the compiler does not make
# it by default. The release build, which the Debian package is made from, turns them on. They
# go where a packager's CXXFLAGS and LDFLAGS would, so the build type's optimisation still wins.
option(SKRIVO_DISTRIBUTION_FLAGS "Compile and link with the flags of dpkg-buildflags" OFF)
if(SKRIVO_DISTRIBUTION_FLAGS)
    find_program(SKRIVO_DPKG_BUILDFLAGS dpkg-buildflags)
    if(NOT SKRIVO_DPKG_BUILDFLAGS)
        message(FATAL_ERROR
            "SKRIVO_DISTRIBUTION_FLAGS needs dpkg-buildflags (package dpkg-dev); or set it OFF")
    endif()
    foreach(kind CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
        # From the source folder, so that the debugging paths it maps are the sources'.
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                    ${SKRIVO_DPKG_BUILDFLAGS} --get ${kind}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE distribution_${kind}
            OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    string(APPEND CMAKE_C_FLAGS " ${distribution_CPPFLAGS} ${distribution_CFLAGS}")
    string(APPEND CMAKE_CXX_FLAGS " ${distribution_CPPFLAGS} ${distribution_CXXFLAGS}")
    foreach(kind EXE SHARED MODULE)
        string(APPEND CMAKE_${kind}_LINKER_FLAGS " ${distribution_LDFLAGS}")
    endforeach()
endif()
