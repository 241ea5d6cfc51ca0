# Run by CPack on the staged install, before it packs it: drops from the programs and the speech
# library the sections that name the compiler and the linker that made them (.comment, .note), as
# Debian's own packaging strips them besides the symbols.
file(GLOB binaries "${CPACK_TEMPORARY_DIRECTORY}/usr/bin/*" "${CPACK_TEMPORARY_DIRECTORY}/usr/lib/kestrune/*.so"
     "${CPACK_TEMPORARY_DIRECTORY}/usr/lib/kestrune/kestrune-stop-watch")
if(NOT binaries)
    message(FATAL_ERROR "no program staged in ${CPACK_TEMPORARY_DIRECTORY}")
endif()
foreach(binary ${binaries})
    execute_process(COMMAND strip --remove-section=.comment --remove-section=.note "${binary}"
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
