# The GNOME Shell extension in its two forms, made from one body so that they cannot drift:
# `legacy` for the Shells that load an extension as a script (43 and 44), `module` for those that
# load it as a module (45 and later). Each form is a folder as the Shell reads it,
# `<build>/gnome-shell/<form>/desktop-bridge@kestrune.dev/`, with its own list of the Shell versions
# it was tested on. Both are made again whenever one of their sources changes.
set(KESTRUNE_SHELL_EXTENSION_ID "desktop-bridge@kestrune.dev")
set(KESTRUNE_SHELL_EXTENSION_FORMS legacy module)
set(KESTRUNE_SHELL_VERSIONS_legacy 43 44)
set(KESTRUNE_SHELL_VERSIONS_module 45 46 47 48 49 50 51)

function(kestrune_shell_extension_forms)
    set(source "${PROJECT_SOURCE_DIR}/packaging/gnome-shell")
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 "${source}/bridge.js" "${source}/metadata.json.in" "${source}/legacy.js" "${source}/module.js")
    file(READ "${source}/bridge.js" body)
    foreach(form ${KESTRUNE_SHELL_EXTENSION_FORMS})
        set(folder "${CMAKE_BINARY_DIR}/gnome-shell/${form}/${KESTRUNE_SHELL_EXTENSION_ID}")
        file(READ "${source}/${form}.js" head)
        string(FIND "${head}" "//@bridge\n" marker)
        if(marker EQUAL -1)
            message(FATAL_ERROR "${source}/${form}.js has no //@bridge line for the extension's body")
        endif()
        string(REPLACE "//@bridge\n" "${body}" script "${head}")
        file(WRITE "${folder}/extension.js.new" "${script}")
        configure_file("${folder}/extension.js.new" "${folder}/extension.js" COPYONLY)
        list(TRANSFORM KESTRUNE_SHELL_VERSIONS_${form} REPLACE "(.+)" "\"\\1\"" OUTPUT_VARIABLE quoted)
        list(JOIN quoted ", " KESTRUNE_SHELL_VERSIONS)
        configure_file("${source}/metadata.json.in" "${folder}/metadata.json" @ONLY)
    endforeach()
endfunction()
