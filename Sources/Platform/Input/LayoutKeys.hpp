#pragma once

// Which key, with which modifiers, gives each character on one keyboard layout, as xkbcommon
// compiles it: a device that sends key codes (uinput) types text through it, since the desktop
// reads those codes with its own layout. A character the layout has only through a dead key is
// typed as the dead key and then the key it marks, as the compose table of the locale composes
// them (the programs that read the keys compose them with the same table).

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kestrune {

// An XKB layout and its variant, as the desktop names them ("de", "nodeadkeys").
struct XkbLayout {
    std::string layout;
    std::string variant;

    bool operator==(const XkbLayout&) const = default;
};

class LayoutKeys {
public:
    // One character: its key (a kernel key code) and the modifiers held around it.
    struct Stroke {
        std::uint16_t key = 0;
        bool shift = false;
        bool altGr = false;

        bool operator==(const Stroke&) const = default;
    };

    // None when xkbcommon does not know the layout.
    static std::optional<LayoutKeys> compile(const XkbLayout& layout);

    const XkbLayout& layout() const { return layout_; }
    // The strokes that give the character: its own key with the fewest modifiers, else a dead key
    // and the key it marks; none for a character the layout cannot give (or only through the
    // compose key or longer sequences).
    std::vector<Stroke> strokes(char32_t character) const;

private:
    explicit LayoutKeys(XkbLayout layout)
        : layout_(std::move(layout)) {}

    XkbLayout layout_;
    std::unordered_map<char32_t, Stroke> strokes_;
    // The dead key, then the marked key.
    std::unordered_map<char32_t, std::pair<Stroke, Stroke>> composed_;
};

} // namespace kestrune
