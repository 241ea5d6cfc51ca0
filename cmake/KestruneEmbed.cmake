# Makes a text file of the repository a C++ constant (`kestrune::embedded::<symbol>`, a
# std::string_view), so that what the application installs or serves is the one copy kept under
# packaging/ (or made from it in the build tree: an absolute path). The file is read again whenever
# it changes.
function(kestrune_embed_text target symbol source)
    if(IS_ABSOLUTE "${source}")
        set(path "${source}")
    else()
        set(path "${PROJECT_SOURCE_DIR}/${source}")
    endif()
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${path}")
    file(READ "${path}" text)
    set(out "${CMAKE_BINARY_DIR}/embedded/${symbol}.cpp")
    file(WRITE "${out}.new"
         "#include <string_view>\nnamespace kestrune::embedded {\nextern const std::string_view ${symbol};\n"
         "const std::string_view ${symbol} = R\"embedded(${text})embedded\";\n}\n")
    # Copied only when it changed, so that a configure step rebuilds nothing else.
    configure_file("${out}.new" "${out}" COPYONLY)
    target_sources(${target} PRIVATE "${out}")
endfunction()
