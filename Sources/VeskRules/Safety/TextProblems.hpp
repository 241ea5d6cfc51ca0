#pragma once

#include "VeskRules/Safety/TextSafety.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// The text safety rules as messages for the user, as the import check lists them.
struct TextProblems {
    // `field` is the Portuguese name of what the text is ("O caminho"); it and the messages are
    // translated into the language in force. At most two messages, the length message first; a
    // hostile text costs one count of characters and scalars and at most one further pass.
    static std::vector<std::string> list(std::string_view text, std::string_view field, std::size_t limit,
                                         TextSafety::Allowed allowed = {});
};

} // namespace kestrune
