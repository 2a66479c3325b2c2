# Run by cpack on the staged package files, before it packs them. Strips each program of its
# symbols and of the compiler's notes (.comment, .note), as the distribution's own packages are
# stripped, the build id kept; and adds what only the package carries: its lintian overrides.
foreach(program IN LISTS CPACK_SKRIVO_PROGRAMS)
    file(GLOB_RECURSE staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/${program}")
    if(NOT staged)
        message(FATAL_ERROR "${program} is not among the staged files")
    endif()
    execute_process(
        COMMAND ${CPACK_SKRIVO_STRIP} --remove-section=.comment --remove-section=.note ${staged}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# Copied, not installed: cpack runs this with DESTDIR set, which file(INSTALL) would put in front.
set(overrides "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides")
file(MAKE_DIRECTORY ${overrides})
file(COPY_FILE ${CPACK_SKRIVO_LINTIAN_OVERRIDES} ${overrides}/skrivo)
file(CHMOD ${overrides}/skrivo FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
