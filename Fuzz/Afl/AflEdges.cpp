// The edges AFL++ counts, from GCC's own instrumentation: every basic block compiled with
// -fsanitize-coverage=trace-pc calls __sanitizer_cov_trace_pc, which marks the edge from the block
// before it in the map that afl-fuzz shares with the program (AFL++'s runtime maps it, and holds the
// fork server and the persistent loop). Blocks are named by their offset in the program, so that the
// same input gives the same edges in every run, whatever address the program was loaded at.

#include <cstdint>

extern "C" {
extern std::uint8_t* __afl_area_ptr;
extern const char __executable_start;
}

namespace {

// AFL++'s runtime hands over a map of this size unless told otherwise.
constexpr std::uint32_t edgeMapMask = (1U << 16) - 1;

thread_local std::uint32_t previousBlock = 0;

} // namespace

extern "C" __attribute__((no_sanitize_coverage, no_sanitize("address", "undefined"))) void
__sanitizer_cov_trace_pc() {
    const auto offset =
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)) -
                                   reinterpret_cast<std::uintptr_t>(&__executable_start));
    // Fibonacci hashing spreads neighbouring blocks over the whole map.
    const auto block = static_cast<std::uint32_t>((offset * 0x9E3779B97F4A7C15ULL) >> 48) & edgeMapMask;
    std::uint8_t& hits = __afl_area_ptr[block ^ previousBlock];
    // Stops at its top instead of wrapping round to zero, which would hide the busiest edges.
    if (hits != 0xFF) {
        ++hits;
    }
    previousBlock = block >> 1;
}
