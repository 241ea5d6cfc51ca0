#pragma once

#include <string>

namespace kestrune {

// What a view draws for an action: its title in the language in force and its symbol name.
struct ActionFace {
    std::string title;
    std::string symbolName;

    bool operator==(const ActionFace&) const = default;
};

} // namespace kestrune
