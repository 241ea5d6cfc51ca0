# The compiler of the default and sanitizer trees (CMakePresets.json): clang 19, or clang 22 on a
# release that no longer carries 19 (Debian testing). scripts/setup.sh installs the first of the two
# the archive offers, with the sanitizers' runtime and the symbolizer of the same version, and this
# takes the first installed, in the same order.
foreach(version 19 22)
    find_program(KESTRUNE_CLANG_${version} clang++-${version} NO_CACHE)
    if(KESTRUNE_CLANG_${version})
        set(CMAKE_C_COMPILER clang-${version})
        set(CMAKE_CXX_COMPILER clang++-${version})
        break()
    endif()
endforeach()
if(NOT CMAKE_CXX_COMPILER)
    message(FATAL_ERROR "Neither clang++-19 nor clang++-22 is installed: run scripts/setup.sh")
endif()
