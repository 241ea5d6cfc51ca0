#pragma once

// Counts every heap allocation of the benchmark process, so that a benchmark can report how many
// allocations its loop made. The counting operator new lives in AllocationCounter.cpp: one
// replacement for the whole binary.

#include <cstddef>

namespace kestrune::bench {

std::size_t allocationCount();

} // namespace kestrune::bench
