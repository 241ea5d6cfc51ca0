#pragma once

// A text of a built-in preset in its three languages. Declarations write it as one "pt|en|es"
// literal, or once when it reads the same in every language ("Excel"); anything else is kept whole
// in all three and marked as not well formed, so that the declaration can report it and go on.

#include <string>
#include <string_view>

namespace kestrune {

struct PresetText {
    std::string pt;
    std::string en;
    std::string es;
    bool isWellFormed = true;

    // Implicit, so that a declaration may write a plain literal wherever a text is expected.
    PresetText(const char* literal)
        : PresetText(std::string_view(literal)) {}
    PresetText(std::string_view literal);
    // Three separate texts, stored as given; well formed when none is empty.
    PresetText(std::string pt, std::string en, std::string es);

    bool operator==(const PresetText&) const = default;
};

} // namespace kestrune
