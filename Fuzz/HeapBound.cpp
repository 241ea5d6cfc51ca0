/*
 * Keeps a running total of heap bytes through hooks that AddressSanitizer calls on allocation and
 * free, and aborts the process once the total passes a limit. `boundHeap` sets the limit and
 * installs the hooks; from then on the allocating thread does the check itself and records the
 * peak that `mostHeapHeld` returns. Without AddressSanitizer nothing is counted and both functions
 * are stubs.
 */
#include "HeapBound.hpp"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>

// AddressSanitizer's allocator interface, which GCC ships without its header.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*onAllocate)(const volatile void*, std::size_t),
                                              void (*onFree)(const volatile void*));
int __sanitizer_get_ownership(const volatile void* block);
std::size_t __sanitizer_get_allocated_size(const volatile void* block);
}
#endif

namespace kestrune::fuzz {

#if defined(__SANITIZE_ADDRESS__)
namespace {

// Signed: blocks allocated before the count began are taken back from it too.
std::atomic<std::int64_t> held{0};
std::atomic<std::int64_t> mostHeld{0};
std::int64_t limit = 0;
void (*keep)() = nullptr;
std::atomic<bool> crossed{false};

void onAllocate(const volatile void*, std::size_t size) {
    // `fetch_add` returns the total before this block, so the size is added again: 90 held plus 10
    // gives 100, which a limit of 100 still lets through.
    const std::int64_t now = held.fetch_add(static_cast<std::int64_t>(size), std::memory_order_relaxed) +
                             static_cast<std::int64_t>(size);
    std::int64_t most = mostHeld.load(std::memory_order_relaxed);
    // A failed exchange reloads `most`, so the loop ends once another thread has recorded a peak
    // at least as high.
    while (now > most && !mostHeld.compare_exchange_weak(most, now, std::memory_order_relaxed)) {
    }
    // The first allocation past the limit reports; later ones return here, so the report cannot
    // start twice.
    if (now <= limit || crossed.exchange(true)) {
        return;
    }
    // Inside the allocator: nothing here may allocate.
    char said[160];
    const int length = std::snprintf(
        said, sizeof said,
        "kestrune-fuzz: the heap holds more than %lld MB; it crossed the bound with %zu bytes here:\n",
        static_cast<long long>(limit >> 20), size);
    if (length > 0) {
        [[maybe_unused]] const ssize_t ignored =
            ::write(STDERR_FILENO, said, std::min(static_cast<std::size_t>(length), sizeof said - 1));
    }
    __sanitizer_print_stack_trace();
    keep();
    std::abort();
}

void onFree(const volatile void* block) {
    // A block freed twice is not the allocator's any more: AddressSanitizer reports that itself.
    if (__sanitizer_get_ownership(block) != 0) {
        held.fetch_sub(static_cast<std::int64_t>(__sanitizer_get_allocated_size(block)),
                       std::memory_order_relaxed);
    }
}

} // namespace

void boundHeap(std::size_t limitBytes, void (*keepInput)()) {
    // Both are set before the hooks go in, because the very next allocation may read them.
    limit = static_cast<std::int64_t>(limitBytes);
    keep = keepInput;
    __sanitizer_install_malloc_and_free_hooks(onAllocate, onFree);
}

std::optional<std::size_t> mostHeapHeld() {
    return static_cast<std::size_t>(std::max<std::int64_t>(mostHeld.load(std::memory_order_relaxed), 0));
}
#else
void boundHeap(std::size_t, void (*)()) {}

std::optional<std::size_t> mostHeapHeld() {
    return std::nullopt;
}
#endif

} // namespace kestrune::fuzz
