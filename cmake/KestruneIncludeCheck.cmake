# Fails the configure step when code includes a header it may not use.
#
# Between modules: a folder may include headers of the modules its target links, followed through
# each module's declared MODULES, so a module reaches Platform, itself and what it declares; a test
# folder also reaches Tests/Support and what its binary links. Headers are all included from the
# Sources/ root, so without this check a stray include compiles and only fails, if at all, at link
# time. A target names the prefix its headers are included under in KESTRUNE_INCLUDE_PREFIX; a
# prefix of two folders ("VeskUI/Snapshots") is reached only through the target that declares it.
#
# Inside VeskUI: its folders are in ranks, and a file includes only its own rank and lower ones:
#   1 Design/           the kit and the pieces several areas draw with
#   2 Services/         the services boundary and the values it carries
#   3 <Area>/           each area's models and its façades, one folder per area
#   4 <Area>/Views/     each area's widgets, over the façades and the window's places they are given
#   5 Store/            the window's store, composing the areas' façades, and the text registration
#   6 Window/           the main window and the composition of the areas' views in it
#   7 Snapshots/        the design screens, their fixtures and in-memory services
# Files outside Views/, Window/ and Snapshots/ are the Qt-free library: they never include a view,
# even one of their own rank (Design/ keeps its widgets in Design/Views/), so the store includes no
# area's view and no area's file includes the store. Areas include one another, models or views,
# never in a circle. No file in a Views/ folder includes VeskRuntime: a view reads what it shows of
# the running application through its area's façade, whose header carries the values it hands out.
# There are no exceptions.
#
# Inside VeskLighting, Platform, VeskEngine and VeskRuntime: their folders are in an order, written
# from the bottom up at the end of this file (kestrune_folder_order), so that a reader can start at
# the bottom and read upward. A file includes its own folder and the folders below it; folders of one
# rank include none of one another. "." stands for the files at the module's top. Every folder of
# such a module has its place in the order: a new one is placed before it builds. VeskRules has no
# order: its folders are topics of one domain (docs/ARCHITECTURE.md, "Folders in an order").
#
# Only `#include "..."` lines are looked at: a cheap line match, run on every configure.

# Registers a folder (relative to the project root) to be checked against what target links; ONLY
# and EXCLUDE are patterns of the folder's files that belong to the target or to another one.
# HEADERS names the modules whose headers the folder includes for their declarations alone,
# without linking their code (a library loaded at run time that shares only their types).
function(kestrune_check_includes_of folder target)
    cmake_parse_arguments(ARG "" "ONLY;EXCLUDE" "HEADERS" ${ARGN})
    # Patterns hold "|": the fields are joined with "%%", the modules of HEADERS with ",".
    list(JOIN ARG_HEADERS "," headers)
    set_property(GLOBAL APPEND PROPERTY KESTRUNE_INCLUDE_CHECKS
                 "${folder}%%${target}%%${ARG_ONLY}%%${ARG_EXCLUDE}%%${headers}")
endfunction()

# The include prefixes a target may use: the modules and other targets of this project that it
# reaches through its link libraries.
function(_kestrune_reachable_prefixes target module_names out)
    set(reached "")
    set(prefixes "")
    set(queue ${target})
    while(queue)
        list(POP_FRONT queue current)
        if(current IN_LIST reached OR NOT TARGET ${current})
            continue()
        endif()
        get_target_property(imported ${current} IMPORTED)
        if(imported)
            continue()
        endif()
        list(APPEND reached ${current})

        get_target_property(source_dir ${current} SOURCE_DIR)
        file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${source_dir}")
        get_target_property(declared ${current} KESTRUNE_INCLUDE_PREFIX)
        if(declared)
            list(APPEND prefixes ${declared})
        elseif(current IN_LIST module_names)
            list(APPEND prefixes ${current})
        elseif(relative MATCHES "^Sources/([^/]+)$")
            list(APPEND prefixes ${CMAKE_MATCH_1})
        elseif(current STREQUAL "KestruneTestSupport")
            list(APPEND prefixes Support)
        endif()

        get_target_property(type ${current} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
        else()
            get_target_property(links ${current} LINK_LIBRARIES)
        endif()
        if(links)
            list(APPEND queue ${links})
        endif()
    endwhile()
    set(${out} ${prefixes} PARENT_SCOPE)
endfunction()

# Where a file of VeskUI (its path below Sources/VeskUI/) stands: `rank` 1 to 7 (0 outside the
# folders of the ranks), `folder` its first folder, `area` whether that folder is an area's, `view`
# whether it is a view.
function(_kestrune_veskui_place path rank_out folder_out area_out view_out)
    set(rank 0)
    set(folder "")
    set(area OFF)
    set(view OFF)
    if(path MATCHES "^([^/]+)/")
        set(folder ${CMAKE_MATCH_1})
        if(path MATCHES "(^|/)Views/")
            set(view ON)
        endif()
        if(folder STREQUAL "Design")
            set(rank 1)
        elseif(folder STREQUAL "Services")
            set(rank 2)
        elseif(folder STREQUAL "Store")
            set(rank 5)
        elseif(folder STREQUAL "Window")
            set(rank 6)
            set(view ON)
        elseif(folder STREQUAL "Snapshots")
            set(rank 7)
            set(view ON)
        else()
            set(area ON)
            if(view)
                set(rank 4)
            else()
                set(rank 3)
            endif()
        endif()
    endif()
    set(${rank_out} ${rank} PARENT_SCOPE)
    set(${folder_out} ${folder} PARENT_SCOPE)
    set(${area_out} ${area} PARENT_SCOPE)
    set(${view_out} ${view} PARENT_SCOPE)
endfunction()

# Every include of VeskUI that runs up its ranks, every one that closes a circle of areas, and every
# view's include of the running application.
function(_kestrune_check_veskui_ranks out)
    set(root "${PROJECT_SOURCE_DIR}/Sources/VeskUI")
    set(include_pattern "^[ \t]*#[ \t]*include[ \t]*\"VeskUI/([^\"]+)\"")
    set(runtime_pattern "^[ \t]*#[ \t]*include[ \t]*\"VeskRuntime/[^\"]+\"")
    set(problems "")
    set(edges "")
    set(areas "")
    file(GLOB_RECURSE files RELATIVE "${root}" "${root}/*.cpp" "${root}/*.hpp")
    foreach(file ${files})
        _kestrune_veskui_place("${file}" rank folder area view)
        if(rank EQUAL 0)
            string(APPEND problems "\n  Sources/VeskUI/${file}: outside the folders of the ranks")
            continue()
        endif()
        if(area)
            list(APPEND areas ${folder})
        endif()
        if(file MATCHES "(^|/)Views/")
            file(STRINGS "${root}/${file}" lines REGEX "${runtime_pattern}")
            foreach(line ${lines})
                string(STRIP "${line}" line)
                string(APPEND problems "\n  Sources/VeskUI/${file}: ${line}  (a view includes the running application)")
            endforeach()
        endif()
        file(STRINGS "${root}/${file}" lines REGEX "${include_pattern}")
        foreach(line ${lines})
            string(REGEX MATCH "${include_pattern}" ignored "${line}")
            _kestrune_veskui_place("${CMAKE_MATCH_1}" included_rank included_folder included_area included_view)
            string(STRIP "${line}" line)
            set(why "")
            if(included_rank GREATER rank)
                set(why "rank ${rank} includes rank ${included_rank}")
            elseif(included_view AND NOT view)
                set(why "a model includes a view")
            elseif(area AND included_area AND NOT folder STREQUAL included_folder)
                set(edge "${folder}>${included_folder}")
                list(APPEND edges ${edge})
                set_property(GLOBAL APPEND PROPERTY KESTRUNE_VESKUI_EDGE_${edge} "Sources/VeskUI/${file}: ${line}")
            endif()
            if(why)
                string(APPEND problems "\n  Sources/VeskUI/${file}: ${line}  (${why})")
            endif()
        endforeach()
    endforeach()

    # An area's include closes a circle when the included area reaches the including one back.
    list(REMOVE_DUPLICATES areas)
    list(REMOVE_DUPLICATES edges)
    foreach(area ${areas})
        set(reach_${area} "")
        set(queue ${area})
        while(queue)
            list(POP_FRONT queue current)
            foreach(edge ${edges})
                if(edge MATCHES "^${current}>(.+)$" AND NOT CMAKE_MATCH_1 IN_LIST reach_${area})
                    list(APPEND reach_${area} ${CMAKE_MATCH_1})
                    list(APPEND queue ${CMAKE_MATCH_1})
                endif()
            endforeach()
        endwhile()
    endforeach()
    foreach(edge ${edges})
        string(REPLACE ">" ";" ends "${edge}")
        list(GET ends 0 from)
        list(GET ends 1 to)
        if(from IN_LIST reach_${to})
            get_property(lines GLOBAL PROPERTY KESTRUNE_VESKUI_EDGE_${edge})
            foreach(line ${lines})
                string(APPEND problems "\n  ${line}  (${to} reaches ${from} back: a circle)")
            endforeach()
        endif()
    endforeach()
    set(${out} "${problems}" PARENT_SCOPE)
endfunction()

# Declares the order of `module`'s folders: each argument after the module is one rank, from the
# bottom up, naming one folder or several (separated by spaces) that include none of one another.
function(kestrune_folder_order module)
    set(ranks "")
    foreach(rank ${ARGN})
        string(REPLACE " " "," rank "${rank}")
        list(APPEND ranks "${rank}")
    endforeach()
    # A rank's folders are joined with ",", the ranks with "%%".
    list(JOIN ranks "%%" joined)
    set_property(GLOBAL APPEND PROPERTY KESTRUNE_FOLDER_ORDERS "${module}%%${joined}")
endfunction()

# Every include inside a module that runs up its order of folders or across one rank's folders.
function(_kestrune_check_folder_orders out)
    set(problems "")
    get_property(orders GLOBAL PROPERTY KESTRUNE_FOLDER_ORDERS)
    foreach(order ${orders})
        string(REPLACE "%%" ";" ranks "${order}")
        list(POP_FRONT ranks module)
        set(root "${PROJECT_SOURCE_DIR}/Sources/${module}")
        set(rank_number 0)
        foreach(rank ${ranks})
            math(EXPR rank_number "${rank_number} + 1")
            string(REPLACE "," ";" folders "${rank}")
            foreach(folder ${folders})
                set(rank_of_${module}_${folder} ${rank_number})
            endforeach()
        endforeach()
        set(include_pattern "^[ \t]*#[ \t]*include[ \t]*\"${module}/([^\"]+)\"")
        file(GLOB_RECURSE files RELATIVE "${root}" "${root}/*.cpp" "${root}/*.hpp")
        foreach(file ${files})
            set(folder ".")
            if(file MATCHES "^([^/]+)/")
                set(folder ${CMAKE_MATCH_1})
            endif()
            if(NOT DEFINED rank_of_${module}_${folder})
                string(APPEND problems "\n  Sources/${module}/${file}: ${folder} has no place in ${module}'s order")
                continue()
            endif()
            set(rank ${rank_of_${module}_${folder}})
            file(STRINGS "${root}/${file}" lines REGEX "${include_pattern}")
            foreach(line ${lines})
                string(REGEX MATCH "${include_pattern}" ignored "${line}")
                set(included ".")
                if(CMAKE_MATCH_1 MATCHES "^([^/]+)/")
                    set(included ${CMAKE_MATCH_1})
                endif()
                if(included STREQUAL folder OR NOT DEFINED rank_of_${module}_${included})
                    continue()
                endif()
                set(included_rank ${rank_of_${module}_${included}})
                string(STRIP "${line}" line)
                if(included_rank GREATER rank)
                    string(APPEND problems "\n  Sources/${module}/${file}: ${line}  (${folder} is below ${included})")
                elseif(included_rank EQUAL rank)
                    string(APPEND problems "\n  Sources/${module}/${file}: ${line}  (${folder} and ${included} share a rank)")
                endif()
            endforeach()
        endforeach()
    endforeach()
    set(${out} "${problems}" PARENT_SCOPE)
endfunction()

function(kestrune_check_includes)
    file(GLOB entries LIST_DIRECTORIES true RELATIVE "${PROJECT_SOURCE_DIR}/Sources" "${PROJECT_SOURCE_DIR}/Sources/*")
    set(module_names "")
    foreach(entry ${entries})
        if(IS_DIRECTORY "${PROJECT_SOURCE_DIR}/Sources/${entry}")
            list(APPEND module_names ${entry})
        endif()
    endforeach()
    file(GLOB entries LIST_DIRECTORIES true RELATIVE "${PROJECT_SOURCE_DIR}/Tests" "${PROJECT_SOURCE_DIR}/Tests/*")
    set(guarded_names ${module_names})
    foreach(entry ${entries})
        if(IS_DIRECTORY "${PROJECT_SOURCE_DIR}/Tests/${entry}")
            list(APPEND guarded_names ${entry})
        endif()
    endforeach()

    # Prefixes of two folders that a target declares: reached only through that target.
    set(narrow_prefixes "")
    get_property(checks GLOBAL PROPERTY KESTRUNE_INCLUDE_CHECKS)
    foreach(check ${checks})
        string(REPLACE "%%" ";" check "${check}")
        list(GET check 1 target)
        _kestrune_reachable_prefixes(${target} "${module_names}" reachable)
        foreach(prefix ${reachable})
            if(prefix MATCHES "/")
                list(APPEND narrow_prefixes ${prefix})
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES narrow_prefixes)

    set(include_pattern "^[ \t]*#[ \t]*include[ \t]*\"(([^\"/]+)/[^\"]*)\"")
    set(problems "")
    foreach(check ${checks})
        string(REPLACE "%%" ";" check "${check}")
        list(GET check 0 folder)
        list(GET check 1 target)
        list(GET check 2 only)
        list(GET check 3 exclude)
        list(GET check 4 headers)
        _kestrune_reachable_prefixes(${target} "${module_names}" allowed)
        string(REPLACE "," ";" headers "${headers}")
        list(APPEND allowed ${headers})
        get_filename_component(folder_name "${folder}" NAME)
        list(APPEND allowed ${folder_name})
        list(REMOVE_DUPLICATES allowed)

        file(GLOB_RECURSE files "${PROJECT_SOURCE_DIR}/${folder}/*.cpp" "${PROJECT_SOURCE_DIR}/${folder}/*.hpp")
        if(only)
            list(FILTER files INCLUDE REGEX "${only}")
        endif()
        if(exclude)
            list(FILTER files EXCLUDE REGEX "${exclude}")
        endif()
        foreach(file ${files})
            file(STRINGS "${file}" lines REGEX "${include_pattern}")
            foreach(line ${lines})
                string(REGEX MATCH "${include_pattern}" ignored "${line}")
                set(path ${CMAKE_MATCH_1})
                set(prefix ${CMAKE_MATCH_2})
                foreach(narrow ${narrow_prefixes})
                    if(path MATCHES "^${narrow}/")
                        set(prefix ${narrow})
                    endif()
                endforeach()
                string(STRIP "${line}" line)
                if((prefix IN_LIST guarded_names OR prefix IN_LIST narrow_prefixes) AND NOT prefix IN_LIST allowed)
                    file(RELATIVE_PATH shown "${PROJECT_SOURCE_DIR}" "${file}")
                    list(JOIN allowed ", " allowed_text)
                    string(APPEND problems "\n  ${shown}: ${line}  (${folder} may include: ${allowed_text})")
                endif()
            endforeach()
        endforeach()
    endforeach()
    set(message "")
    if(problems)
        string(APPEND message "Includes of modules that the including code does not use:${problems}\n"
                              "Include only what the target links, or declare the module in the root CMakeLists.txt.\n")
    endif()
    _kestrune_check_veskui_ranks(rank_problems)
    if(rank_problems)
        string(REGEX MATCHALL "\n" refused "${rank_problems}")
        list(LENGTH refused count)
        string(APPEND message "${count} includes break VeskUI's ranks:${rank_problems}\n"
                              "A file includes only its own rank and lower ones, and no view includes VeskRuntime "
                              "(cmake/KestruneIncludeCheck.cmake).\n")
    endif()
    _kestrune_check_folder_orders(order_problems)
    if(order_problems)
        string(REGEX MATCHALL "\n" refused "${order_problems}")
        list(LENGTH refused count)
        string(APPEND message "${count} files or includes break their module's order of folders:${order_problems}\n"
                              "A file includes only its own folder and those below it, and every folder has a place\n"
                              "in the order (cmake/KestruneIncludeCheck.cmake).\n")
    endif()
    if(message)
        message(FATAL_ERROR "${message}")
    endif()
endfunction()

# The orders, each from the bottom up (docs/ARCHITECTURE.md, "Folders in an order").
kestrune_folder_order(Platform
    "Unix Gio"                      # descriptors and system calls; GIO's main context
    "Values Time"                   # enum tables, tagged values, identifiers; clocks and calendars
    "Text Logging Audio Overlay"    # Unicode text and URLs; the loggers; sound's values; heads-up surfaces
    "Json Executors HidRaw Session" # the JSON cursor; executors; the lighting bus; the session and desktop
    "DBus Files"                    # D-Bus and the desktop's add-on bridge; files and folders
    "SystemEvents Clipboard Instance" # what the system tells the main loop; selections; one copy per user
    "X11 Wayland"                   # the display servers' own backends
    Input                           # posting keys and text
    Hid)                            # the receiver's key and knob input, which posts what it passes on
kestrune_folder_order(VeskLighting
    Protocol                        # the 20-byte packets, their commands, the effects' numbers, their error
    Failures                        # every layer's failures, and the one failure that carries them
    Channel                         # the HID channel, its gate and its transport
    Block                           # the LED settings block, its values and the plans that change it
    "State Keys"                    # the lights' state and battery; the per-key colours
    Client                          # the client of the channel, its reads, writes and results
    Control)                        # the lighting controller, its budget, ledger and requests
kestrune_folder_order(VeskEngine
    .                               # the engine: actions, the dispatcher and the seams it performs through
    Window                          # the window commands and services, their failures and texts
    System)                         # the system commands, which show panels through the window manager
kestrune_folder_order(VeskRuntime
    KeyLights                       # the key colours' writers and their timing
    .)                              # the running application, its services and the writers' host
