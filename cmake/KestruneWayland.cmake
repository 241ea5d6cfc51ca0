# Wayland protocols that the distribution does not package live as our copies in packaging/wayland/;
# their client bindings are generated with wayland-scanner at build time and compiled into `target`.
# A second argument names another folder of them, for a target of its own (the tests' tools).
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)
enable_language(C)

function(kestrune_wayland_protocols target)
    set(folder "${PROJECT_SOURCE_DIR}/packaging/wayland")
    set(out "${CMAKE_BINARY_DIR}/wayland-protocols")
    if(ARGC GREATER 1)
        set(folder "${ARGV1}")
        set(out "${CMAKE_BINARY_DIR}/wayland-protocols-${target}")
    endif()
    file(GLOB protocols CONFIGURE_DEPENDS "${folder}/*.xml")
    file(MAKE_DIRECTORY "${out}")
    foreach(protocol ${protocols})
        get_filename_component(name "${protocol}" NAME_WE)
        add_custom_command(
            OUTPUT "${out}/${name}-client-protocol.h"
            COMMAND "${WAYLAND_SCANNER}" client-header "${protocol}" "${out}/${name}-client-protocol.h"
            DEPENDS "${protocol}" VERBATIM)
        add_custom_command(
            OUTPUT "${out}/${name}-protocol.c"
            COMMAND "${WAYLAND_SCANNER}" private-code "${protocol}" "${out}/${name}-protocol.c"
            DEPENDS "${protocol}" VERBATIM)
        target_sources(${target} PRIVATE "${out}/${name}-client-protocol.h" "${out}/${name}-protocol.c")
        # Generated code: the warnings are the scanner's, not ours.
        set_source_files_properties("${out}/${name}-protocol.c" PROPERTIES COMPILE_OPTIONS "-w")
    endforeach()
    target_include_directories(${target} PRIVATE "${out}")
endfunction()
