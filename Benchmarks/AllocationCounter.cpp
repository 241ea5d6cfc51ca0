#include "AllocationCounter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> allocations{0};

} // namespace

namespace kestrune::bench {

std::size_t allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

} // namespace kestrune::bench

// GCC takes the malloc/free pair under a replaced new and delete for a mismatch once it inlines them
// (clang has no such warning).
#ifndef __clang__
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

#ifndef __clang__
#pragma GCC diagnostic pop
#endif
