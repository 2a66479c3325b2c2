# The shipped programs hold none of the test hooks' symbols (UiTest's, FileFaults' and
# BitmapFaults'), read with nm; a test program that links the hooks shows that the names looked
# for are the ones nm prints, and a symbol every program has shows that nm read the program.
#   cmake -DNM=nm -DPROGRAMS="a;b" -DWITNESS=test-program -P NoTestHooks.cmake
set(hooks "(uitest|FileFaults|BitmapFaults)::")

function(symbols_of program out)
    execute_process(COMMAND "${NM}" -C "${program}" OUTPUT_VARIABLE text RESULT_VARIABLE failed
                    ERROR_VARIABLE error)
    if(failed)
        message(FATAL_ERROR "nm could not read ${program}: ${error}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

symbols_of("${WITNESS}" witness)
if(NOT witness MATCHES "${hooks}")
    message(FATAL_ERROR "${WITNESS} links the test hooks, but nm shows none of their names")
endif()
foreach(program IN LISTS PROGRAMS)
    symbols_of("${program}" text)
    if(NOT text MATCHES "CFile::")
        message(FATAL_ERROR "nm shows no symbols of the file layer in ${program}")
    endif()
    string(REGEX MATCHALL "[^\n]*${hooks}[^\n]*" found "${text}")
    if(found)
        list(JOIN found "\n" found)
        message(FATAL_ERROR "${program} holds test hooks:\n${found}")
    endif()
endforeach()
