#pragma once

// A bound on the heap a fuzz run holds. An input that makes a parser allocate without end would
// otherwise take the machine's memory before any time bound ends it; past the bound the run ends
// as a finding, with the stack of the allocation that crossed it. afl-fuzz's own bound (`-m`) limits
// the address space, which AddressSanitizer's shadow memory fills at start-up, and the sanitizers'
// own bound on the resident size is checked by a thread that a forked copy no longer has: this one
// counts what the allocator hands out and takes back, in whichever process allocates.

#include <cstddef>
#include <optional>

namespace kestrune::fuzz {

// Counts from now on. Past `limitBytes` held at once, `keepInput` runs (it must be
// async-signal-safe: it runs inside the allocator) and the run aborts. Counted under
// AddressSanitizer only, whose allocator tells the size of each block it takes back: the fuzz
// builds and the tests' replay.
void boundHeap(std::size_t limitBytes, void (*keepInput)());

// The most the heap held at once since `boundHeap`; none where it is not counted.
std::optional<std::size_t> mostHeapHeld();

} // namespace kestrune::fuzz
