// Included first in every C++ file that clang compiles (cmake/KestruneModule.cmake).
// GCC 12's standard library marks std::get_temporary_buffer deprecated from C++17 on and calls it
// itself (std::stable_sort, std::inplace_merge); clang reports that call as ours, at the sort that
// instantiates it. Its headers are read here first with that warning off, so that the warning stays
// on for the project's own code.
#pragma once
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-declarations"
#include <memory>
#pragma clang diagnostic pop
