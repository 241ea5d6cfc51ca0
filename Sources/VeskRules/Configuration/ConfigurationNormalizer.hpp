#pragma once

#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/Configuration/ConfigurationStoreError.hpp"

#include <expected>

namespace kestrune {

// Brings every configuration that is read from a file into the shape the rest of the program relies
// on. A broken structure is refused with a sentence (`invalid`): not exactly one global profile,
// two profiles with one identifier, a keyboard identifier out of range, an input map with a refused
// or shared usage. Everything else is repaired without a word: duplicate app profiles merged into
// the first, each app claimed by one profile, no `original` in the global profile, knob sensitivities
// clamped and empty cycles dropped, a dangling pin cleared, the nickname and routines in normal
// form, missing inputs given their factory usage when it is free, and time bands of deleted schemes
// dropped.
struct ConfigurationNormalizer {
    static std::expected<Configuration, ConfigurationStoreError> normalize(Configuration configuration);
};

} // namespace kestrune
