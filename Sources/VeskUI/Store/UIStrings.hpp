#pragma once

#include "VeskRules/Translation.hpp"

#include <span>

namespace kestrune {

// The one ordered list of the interface's translation tables. The translator keeps the first
// entry of a key that two tables share, so this order decides which text wins.
struct UIStrings {
    // The tables, in registration order.
    static std::span<const TranslationTable> tables();
    // Registers the tables once per process; later calls (from any thread) return at once, and a
    // caller arriving during the registration waits for it.
    static void bootstrap();
};

} // namespace kestrune
