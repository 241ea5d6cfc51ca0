# One static library per module under Sources/. Headers are included from the Sources/ root, so a
# module that includes a header of a module it does not name compiles but fails to link; the
# configure-time check in KestruneIncludeCheck.cmake catches it earlier.
set(KESTRUNE_WARNINGS -Wall -Wextra -Wpedantic -Werror)
# The default and sanitizer trees are compiled by clang (CMakePresets.json): with these flags at -O0
# it takes less than half of GCC's time; at -O2 the two cost about the same, so the default tree
# gains less, most of it in the test code (docs/REFERENCE.md, "What the build's choices cost").
# The tree of `make sanitize-application` is left to the system's compiler, GCC on Debian, so that
# GCC's warnings still hold for the whole product.
set(KESTRUNE_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
set(KESTRUNE_SANITIZER_ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1"
                                   "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
                                   "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/LeakSuppressions.txt")

# Without debug information where nobody debugs the binaries (a CI run, Makefile's DEBUG_INFO): the
# line tables cost a tenth of the compile. Test code's own -g1 follows the same choice.
option(KESTRUNE_DEBUG_INFO "Compile with the build type's debug information" ON)
if(KESTRUNE_DEBUG_INFO)
    set(KESTRUNE_TEST_DEBUG_INFO -g1)
else()
    add_compile_options(-g0)
    set(KESTRUNE_TEST_DEBUG_INFO -g0)
endif()

# Links with mold where it is installed (scripts/setup.sh installs it): the big test programs link
# in a fraction of the CPU time the default linker takes. Without it the compiler's default is used.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=mold KESTRUNE_HAS_MOLD)
if(KESTRUNE_HAS_MOLD)
    # In one process, so that its work is counted in the link that ran it (scripts/build-cost.sh).
    add_link_options(-fuse-ld=mold LINKER:--no-fork)
endif()

# What an installed program's start reads and maps of itself, made smaller where the linker can:
# its relative relocations packed (DT_RELR: some 20,000 entries of the application's 24 bytes each
# become a bitmap of a few kilobytes, which the loader reads at every start) and functions of
# identical code folded into one (the copies of templates that compile to the same instructions;
# "safe" leaves every function whose address is taken, so that no two compare equal). Each is
# asked of the linker in use by linking a small program with it and running that: a linker may
# take a flag and still write a program that the system's loader refuses (mold 1.10 packs the
# relocations but leaves out the C library's version that announces the packed table).
include(CheckCXXSourceRuns)
function(kestrune_check_link_flag flag result)
    set(CMAKE_REQUIRED_LINK_OPTIONS ${flag})
    if(KESTRUNE_HAS_MOLD)
        list(PREPEND CMAKE_REQUIRED_LINK_OPTIONS -fuse-ld=mold)
    endif()
    check_cxx_source_runs("static int value = 42;
int* pointer = &value;
int main() { return *pointer == 42 ? 0 : 1; }" ${result})
endfunction()
set(KESTRUNE_IMAGE_LINK_FLAGS)
kestrune_check_link_flag(-Wl,--icf=safe KESTRUNE_LINKER_FOLDS_CODE)
if(KESTRUNE_LINKER_FOLDS_CODE)
    list(APPEND KESTRUNE_IMAGE_LINK_FLAGS LINKER:--icf=safe)
endif()
kestrune_check_link_flag(-Wl,-z,pack-relative-relocs KESTRUNE_LINKER_PACKS_RELOCATIONS)
if(KESTRUNE_LINKER_PACKS_RELOCATIONS)
    list(APPEND KESTRUNE_IMAGE_LINK_FLAGS LINKER:-z,pack-relative-relocs)
endif()

# The module libraries are thin archives: they name their object files instead of copying them.
# They only ever feed links of this build tree, and a sanitized module's archive runs to hundreds of
# megabytes, which a full archive rewrites whenever one of its files is recompiled.
foreach(language C CXX)
    set(CMAKE_${language}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${language}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()

# Two ways of compiling a target with fewer compiler runs, for builds that start without a warm
# compile cache (CI, a new build tree): `make test UNITY=ON` turns both on (Makefile).
#
# Unity builds: a target's .cpp files are compiled in batches of KESTRUNE_UNITY_BATCH_SIZE, one
# compiler run per batch, so that the headers they share are parsed once per batch instead of once
# per file. A batch is one translation unit: what a .cpp file declares at file level (anonymous
# namespaces, static functions, `using` aliases, macros) is seen by the files after it, and since
# batches shift as files are added, such names must be distinct across the whole target
# (CONTRIBUTING.md, "Names inside a .cpp file"). They stay off for everyday work, where touching one
# file would recompile its whole batch and a batch misses the compile cache whenever any of its
# files changed.
option(KESTRUNE_UNITY_BUILD "Compile each target's sources in unity batches" OFF)
# Larger batches cost less compile time (the same templates are generated and optimised once per
# batch, not once per file); 48 still gives a two-core machine enough units to share
# (docs/REFERENCE.md, "What the build's choices cost").
set(KESTRUNE_UNITY_BATCH_SIZE 48 CACHE STRING "Source files per unity batch")
# Test code is built at -O0 (and the sanitized test programs are mostly generated code: the
# sanitizers' checks around GoogleTest's assertions and the templates they instantiate), so a batch's
# cost is mostly what its files share, and one large batch costs much less than several small ones,
# at some gigabytes of memory each (docs/REFERENCE.md, "What the build's choices cost").
set(KESTRUNE_TEST_BATCH_SIZE 96 CACHE STRING "Source files per unity batch of test code")
# So no more of those batches compile at once than the machine has 4 GB of memory for (a Ninja job
# pool): `-j` follows the processors, and at one per processor fifteen of them would not fit in 24 GB.
cmake_host_system_information(RESULT kestrune_memory_mb QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR kestrune_test_batch_jobs "${kestrune_memory_mb} / 4096")
if(kestrune_test_batch_jobs LESS 1)
    set(kestrune_test_batch_jobs 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS kestrune_test_batches=${kestrune_test_batch_jobs})

# Headers precompiled once and shared by every target of a kind: the standard library's most used
# ones and nlohmann/json, with GoogleTest's for tests. Only headers that are not ours, so that
# editing the project's own headers never invalidates a precompiled one. One header per kind rather
# than per target: most targets are one or two unity batches, which a header of their own would cost
# as much to precompile as it saves, and at some hundred megabytes each, forty of them filled the
# disk of a small build machine.
option(KESTRUNE_PRECOMPILED_HEADERS "Precompile the shared library headers once per kind of target" OFF)
set(KESTRUNE_PRECOMPILED_HEADERS_LIST <algorithm> <chrono> <cstdint> <filesystem> <functional> <map> <memory>
                                      <optional> <set> <span> <string> <string_view> <utility> <variant>
                                      <vector> <nlohmann/json.hpp>)
set(KESTRUNE_TEST_PRECOMPILED_HEADERS <gmock/gmock.h> <gtest/gtest.h>)

# Clang reads the standard library's headers first through this header, which keeps one warning of
# GCC's library about itself out of the project's files.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(KESTRUNE_CLANG_STANDARD_LIBRARY "${PROJECT_SOURCE_DIR}/cmake/ClangStandardLibrary.hpp")
endif()

# Splits `target`'s .cpp files into as few unity batches as `limit` files a batch allows, all of one
# size: the batches of a target may then compile side by side in the same time. Cut at the limit, the
# last batch would hold the few files left over, and the first would run on alone, with the other
# processors of a small machine idle meanwhile.
# Worked out once the whole project is configured, so that the files a target is given after it was
# made (the embedded ones, cmake/KestruneEmbed.cmake) are counted too; the last call for a target
# sets its size.
function(kestrune_balance_unity_batches target limit)
    # Evaluated here: a deferred call's arguments are otherwise read when it runs, out of this scope.
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL kestrune_size_unity_batches [[${target}]] [[${limit}]])")
endfunction()

function(kestrune_size_unity_batches target limit)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    if(count EQUAL 0)
        return()
    endif()
    math(EXPR batches "(${count} + ${limit} - 1) / ${limit}")
    math(EXPR size "(${count} + ${batches} - 1) / ${batches}")
    set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${size})
endfunction()

function(kestrune_apply_flags target)
    # Every target is compiled as threaded code, as the desktop's libraries ask of those that use them
    # (-pthread in GIO's flags): a precompiled header serves only compiles that agree on it.
    target_compile_options(${target} PRIVATE ${KESTRUNE_WARNINGS} -pthread)
    if(KESTRUNE_CLANG_STANDARD_LIBRARY)
        target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:-include${KESTRUNE_CLANG_STANDARD_LIBRARY}>")
    endif()
    if(KESTRUNE_SANITIZE OR KESTRUNE_SANITIZE_APPLICATION)
        target_compile_options(${target} PRIVATE ${KESTRUNE_SANITIZER_FLAGS})
        target_link_options(${target} PRIVATE ${KESTRUNE_SANITIZER_FLAGS})
    endif()
    if(KESTRUNE_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
        kestrune_balance_unity_batches(${target} ${KESTRUNE_UNITY_BATCH_SIZE})
    endif()
endfunction()

# What is installed is built with Debian's hardening flags, those `dpkg-buildflags` gives with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all (PIE is the compiler's default): fortified C library
# calls, stack protection, format checks, and a program whose relocations are all made and then
# made read-only before it runs. Tests, benchmarks and the sanitizer tree keep their own flags
# (fortification needs the optimiser, which test code goes without).
set(KESTRUNE_HARDENING_COMPILE_FLAGS -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security)
set(KESTRUNE_HARDENING_LINK_FLAGS LINKER:-z,relro LINKER:-z,now)

# The installed programs are linked with the image flags above; the sanitizer trees keep their own.
function(kestrune_link_lean target)
    if(NOT KESTRUNE_SANITIZE AND NOT KESTRUNE_SANITIZE_APPLICATION)
        target_link_options(${target} PRIVATE ${KESTRUNE_IMAGE_LINK_FLAGS})
    endif()
endfunction()

function(kestrune_harden target)
    if(KESTRUNE_SANITIZE)
        return()
    endif()
    target_compile_options(${target} PRIVATE ${KESTRUNE_HARDENING_COMPILE_FLAGS})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "STATIC_LIBRARY")
        target_link_options(${target} PRIVATE ${KESTRUNE_HARDENING_LINK_FLAGS})
    endif()
endfunction()

# Whether `target` links Qt, itself or through the targets it links: Qt asks for position-independent
# code (-fPIC), and a precompiled header only serves compiles with the same setting.
function(kestrune_links_qt target result)
    set(found OFF)
    set(pending ${target})
    set(seen)
    while(pending AND NOT found)
        list(POP_FRONT pending current)
        if(current IN_LIST seen OR NOT TARGET ${current})
            continue()
        endif()
        list(APPEND seen ${current})
        if(current MATCHES "^Qt6::")
            set(found ON)
            break()
        endif()
        get_target_property(type ${current} TYPE)
        set(linked)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(linked ${current} LINK_LIBRARIES)
        endif()
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        foreach(library ${linked} ${interface})
            if(library AND NOT library MATCHES "NOTFOUND$|^\\$<")
                list(APPEND pending ${library})
            endif()
        endforeach()
    endwhile()
    set(${result} ${found} PARENT_SCOPE)
endfunction()

# Gives `target` the precompiled headers of its kind (see KESTRUNE_PRECOMPILED_HEADERS_LIST): TEST
# for test code, which is compiled with other flags and adds GoogleTest's. The first target of a kind
# precompiles them and the others reuse its header, which holds as long as the first defines no
# macro on its command line that they do not define alike: the first of each kind is the module or
# test library that the rest of the kind links. Test programs that link Qt have no such library and
# each defines its own fixture folder: each keeps a header of its own.
#
# Not in the sanitizer tree: there clang 22 (Debian testing's) leaves two virtual functions of the
# standard library's std::format sink out of a unity batch that reads a precompiled header, while
# its vtable names them, and the test programs do not link; each of the two alone is sound. Its
# batches are compiled at -O0, where the header saves about what it costs to make.
function(kestrune_precompile_headers target)
    if(NOT KESTRUNE_PRECOMPILED_HEADERS OR KESTRUNE_SANITIZE)
        return()
    endif()
    cmake_parse_arguments(ARG "TEST" "" "" ${ARGN})
    set(headers ${KESTRUNE_PRECOMPILED_HEADERS_LIST})
    set(kind library)
    if(ARG_TEST)
        list(APPEND headers ${KESTRUNE_TEST_PRECOMPILED_HEADERS})
        set(kind test)
    endif()
    kestrune_links_qt(${target} qt)
    if(qt)
        string(APPEND kind "-qt")
    endif()
    get_property(owner GLOBAL PROPERTY KESTRUNE_PRECOMPILED_HEADERS_OF_${kind})
    if(owner)
        target_precompile_headers(${target} REUSE_FROM ${owner})
        return()
    endif()
    if(NOT kind STREQUAL "test-qt")
        set_property(GLOBAL PROPERTY KESTRUNE_PRECOMPILED_HEADERS_OF_${kind} ${target})
    endif()
    # C++ only: a target may also hold C files (Wayland's generated protocol code).
    list(TRANSFORM headers REPLACE "^<(.*)>$" "$<$<COMPILE_LANGUAGE:CXX>:<\\1$<ANGLE-R>>")
    if(KESTRUNE_CLANG_STANDARD_LIBRARY)
        # First, so that the precompiled header keeps the warning state it sets.
        list(PREPEND headers "$<$<COMPILE_LANGUAGE:CXX>:${KESTRUNE_CLANG_STANDARD_LIBRARY}>")
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# AUTOMOC for a target, through a moc that reads the project's headers alone
# (cmake/MocOwnIncludes.sh.in says why). By default AUTOMOC waits until every library the target
# links is built, in case one generates a header moc reads; moc reads none of ours for anything
# but macros, and a library that includes a generated header waits for it anyway. Without the wait
# VeskUI's files compile beside the libraries under it instead of after them.
function(kestrune_use_moc target)
    get_target_property(KESTRUNE_QT_MOC Qt6::moc LOCATION)
    set(wrapper "${PROJECT_BINARY_DIR}/moc-own-includes")
    configure_file("${PROJECT_SOURCE_DIR}/cmake/MocOwnIncludes.sh.in" "${wrapper}" @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOMOC_EXECUTABLE "${wrapper}" AUTOGEN_ORIGIN_DEPENDS OFF)
endfunction()

# FOLDER is the folder under Sources/ that holds the module (its name unless given), and the prefix
# its headers are included under. ONLY and EXCLUDE are patterns of the folder's files that the
# target keeps or leaves to another target: one folder may hold more than one library.
function(kestrune_module name)
    cmake_parse_arguments(ARG "" "FOLDER;ONLY;EXCLUDE" "MODULES;PUBLIC_LIBS" ${ARGN})
    if(NOT ARG_FOLDER)
        set(ARG_FOLDER ${name})
    endif()
    set(dir "${PROJECT_SOURCE_DIR}/Sources/${ARG_FOLDER}")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${dir}/*.hpp")
    if(ARG_ONLY)
        list(FILTER sources INCLUDE REGEX "${ARG_ONLY}")
        list(FILTER headers INCLUDE REGEX "${ARG_ONLY}")
    endif()
    if(ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
        list(FILTER headers EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
    if(sources)
        add_library(${name} STATIC ${sources} ${headers})
        target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/Sources")
        target_link_libraries(${name} PUBLIC ${ARG_MODULES} ${ARG_PUBLIC_LIBS})
        kestrune_apply_flags(${name})
        # Every module is part of the installed programs.
        kestrune_harden(${name})
        kestrune_precompile_headers(${name})
        if("Qt6::Core" IN_LIST ARG_PUBLIC_LIBS)
            kestrune_use_moc(${name})
        endif()
    else()
        # A module with no code yet is still a target, so that its place in the graph is fixed.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/Sources")
        target_link_libraries(${name} INTERFACE ${ARG_MODULES} ${ARG_PUBLIC_LIBS})
    endif()
    set_target_properties(${name} PROPERTIES KESTRUNE_INCLUDE_PREFIX ${ARG_FOLDER})
    kestrune_check_includes_of("Sources/${ARG_FOLDER}" ${name} ONLY "${ARG_ONLY}" EXCLUDE "${ARG_EXCLUDE}")
endfunction()

# One GoogleTest binary per module: Tests/<Module>Tests/*.cpp, linked with the module's library
# (or with LIBRARY where the module is an executable). QT marks the binaries that need Qt: they
# are built and run in the default tree; every other binary is what `make test` runs in the
# sanitizer tree. SHARDS splits a long binary into that many CTest entries.
#
# CTest runs each binary (or shard) as one process: starting a sanitized binary once per test
# case cost more than the tests themselves.
function(kestrune_module_tests module)
    cmake_parse_arguments(ARG "QT" "LIBRARY;SHARDS" "LIBS;ENVIRONMENT" ${ARGN})
    if(NOT ARG_LIBRARY)
        set(ARG_LIBRARY ${module})
    endif()
    if(NOT ARG_SHARDS)
        set(ARG_SHARDS 1)
    endif()
    set(dir "${CMAKE_CURRENT_SOURCE_DIR}/${module}Tests")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    if(NOT sources)
        return()
    endif()
    set(target ${module}Tests)
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE ${ARG_LIBRARY} KestruneTestSupport ${ARG_LIBS} GTest::gmock GTest::gtest_main)
    target_compile_definitions(${target} PRIVATE KESTRUNE_TEST_DATA_DIR="${dir}/Fixtures")
    kestrune_apply_flags(${target})
    kestrune_use_test_flags(${target})
    kestrune_precompile_headers(${target} TEST)
    kestrune_check_includes_of("Tests/${module}Tests" ${target})

    set(environment ${ARG_ENVIRONMENT})
    if(KESTRUNE_SANITIZE OR KESTRUNE_SANITIZE_APPLICATION)
        list(APPEND environment ${KESTRUNE_SANITIZER_ENVIRONMENT})
    endif()
    if(KESTRUNE_SANITIZE)
        set(label sanitized)
    elseif(ARG_QT)
        set(label qt)
    else()
        # Built here for quick runs while working; `make test` runs these in the sanitizer tree.
        set(label plain)
    endif()
    if(KESTRUNE_SANITIZE OR ARG_QT)
        add_dependencies(KestruneTestPrograms ${target})
    endif()

    if(ARG_SHARDS EQUAL 1)
        add_test(NAME ${target} COMMAND ${target})
        set_tests_properties(${target} PROPERTIES LABELS "${label};${module}" ENVIRONMENT "${environment}")
        return()
    endif()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(index RANGE ${last})
        math(EXPR number "${index} + 1")
        set(name "${target}.${number}of${ARG_SHARDS}")
        add_test(NAME ${name} COMMAND ${target})
        set_tests_properties(${name} PROPERTIES LABELS "${label};${module}"
            ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
endfunction()

# Test code needs neither the optimiser nor full debug information (-Og would also raise false
# maybe-uninitialized errors in the standard headers); the libraries under test keep
# the tree's flags. The sanitizer tree is built at -O0 -g1 throughout (see CMakePresets.json).
#
# Under the sanitizers, test code keeps UBSan but not AddressSanitizer's instrumentation, which
# cost a fifth of its compile (a batch of VeskRulesTests 51 processor seconds against 41). Every
# access the libraries under test make is still checked, and so are leaks and what the test hands
# the C library's copying and string functions; a bad access in the test's own code goes unseen,
# as it always did in GoogleTest's, which Debian builds uninstrumented.
function(kestrune_use_test_flags target)
    if(NOT KESTRUNE_SANITIZE)
        target_compile_options(${target} PRIVATE -O0 ${KESTRUNE_TEST_DEBUG_INFO})
    endif()
    if(KESTRUNE_SANITIZE OR KESTRUNE_SANITIZE_APPLICATION)
        target_compile_options(${target} PRIVATE -fno-sanitize=address)
    endif()
    kestrune_balance_unity_batches(${target} ${KESTRUNE_TEST_BATCH_SIZE})
    set_target_properties(${target} PROPERTIES JOB_POOL_COMPILE kestrune_test_batches)
endfunction()
