#pragma once

// Which key, with which modifiers, gives each character on one keyboard layout, as xkbcommon
// compiles it: a device that sends key codes (uinput) types text through it, since the desktop
// reads those codes with its own layout.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace kestrune {

// An XKB layout and its variant, as the desktop names them ("de", "nodeadkeys").
struct KeyboardLayout {
    std::string layout;
    std::string variant;

    bool operator==(const KeyboardLayout&) const = default;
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
    static std::optional<LayoutKeys> compile(const KeyboardLayout& layout);

    const KeyboardLayout& layout() const { return layout_; }
    // The stroke with the fewest modifiers; none for a character the layout cannot give without a
    // dead key or a compose sequence.
    std::optional<Stroke> stroke(char32_t character) const;

private:
    explicit LayoutKeys(KeyboardLayout layout)
        : layout_(std::move(layout)) {}

    KeyboardLayout layout_;
    std::unordered_map<char32_t, Stroke> strokes_;
};

} // namespace kestrune
