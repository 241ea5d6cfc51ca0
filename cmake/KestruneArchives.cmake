# Links the named LIBRARIES of an imported pkg-config target from their static archives instead of
# their shared objects: every shared library the program names costs the loader a search of its
# symbols at each start, in the program and in every plugin the toolkit loads. NEEDS names what the
# archives themselves use and their pkg-config files leave out. A library the target does not link
# stops the configure step; one whose package ships no archive (Debian testing's hidapi) stays
# shared, and the configure step says so.
function(kestrune_link_from_archives target)
    cmake_parse_arguments(ARG "" "" "LIBRARIES;NEEDS" ${ARGN})
    get_target_property(linked ${target} INTERFACE_LINK_LIBRARIES)
    set(libraries)
    set(replaced)
    foreach(library ${linked})
        if(library MATCHES "/lib([^/]+)\\.so$" AND CMAKE_MATCH_1 IN_LIST ARG_LIBRARIES)
            set(name ${CMAKE_MATCH_1})
            list(APPEND replaced ${name})
            string(REGEX REPLACE "\\.so$" ".a" archive "${library}")
            if(EXISTS "${archive}")
                set(library "${archive}")
            else()
                message(STATUS "No static archive of lib${name}: linked as a shared library")
            endif()
        endif()
        list(APPEND libraries "${library}")
    endforeach()
    foreach(name ${ARG_LIBRARIES})
        if(NOT name IN_LIST replaced)
            message(FATAL_ERROR "${target} links no shared lib${name}")
        endif()
    endforeach()
    set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${libraries};${ARG_NEEDS}")
endfunction()
