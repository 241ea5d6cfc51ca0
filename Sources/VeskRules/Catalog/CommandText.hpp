#pragma once

#include "VeskRules/Translation.hpp"

#include <string>
#include <vector>

namespace kestrune {

// One text of the command layer in the three languages. The Portuguese text is also the key under
// which the translation service knows it.
struct CommandText {
    std::string pt;
    std::string en;
    std::string es;

    Translation translation() const { return {en, es}; }
    // pt, en, es, in that order.
    std::vector<std::string> variants() const { return {pt, en, es}; }
    // `pt` translated by the translation service (which holds this text's own row unless an
    // earlier table claimed the same Portuguese text).
    std::string localized() const;

    bool operator==(const CommandText&) const = default;
};

// What to ask before a command runs.
struct CommandConfirmation {
    CommandText question;
    CommandText detail;

    bool operator==(const CommandConfirmation&) const = default;
};

} // namespace kestrune
