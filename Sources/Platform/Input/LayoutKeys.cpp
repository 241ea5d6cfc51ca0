#include "Platform/Input/LayoutKeys.hpp"

#include <array>
#include <linux/input-event-codes.h>
#include <memory>
#include <xkbcommon/xkbcommon.h>

namespace kestrune {

namespace {

constexpr xkb_keycode_t xkbFromKernel(std::uint16_t key) {
    return key + 8U;
}

struct XkbRelease {
    void operator()(xkb_context* context) const { xkb_context_unref(context); }
    void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
    void operator()(xkb_state* state) const { xkb_state_unref(state); }
};
template <class T> using XkbOwned = std::unique_ptr<T, XkbRelease>;

// Fewest modifiers first, so that each character keeps its plainest stroke.
constexpr std::array<LayoutKeys::Stroke, 4> modifierChoices = {{
    {.key = 0, .shift = false, .altGr = false},
    {.key = 0, .shift = true, .altGr = false},
    {.key = 0, .shift = false, .altGr = true},
    {.key = 0, .shift = true, .altGr = true},
}};

// Line breaks and tabs are typed as their keys; other control characters are never typed.
bool isTypedCharacter(char32_t character) {
    return character >= 0x20 && character != 0x7F;
}

} // namespace

std::optional<LayoutKeys> LayoutKeys::compile(const KeyboardLayout& layout) {
    const XkbOwned<xkb_context> context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    if (!context) {
        return std::nullopt;
    }
    const xkb_rule_names names{.rules = "evdev",
                               .model = "pc105",
                               .layout = layout.layout.c_str(),
                               .variant = layout.variant.c_str(),
                               .options = ""};
    const XkbOwned<xkb_keymap> keymap(
        xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap) {
        return std::nullopt;
    }
    LayoutKeys keys(layout);
    for (const Stroke& modifiers : modifierChoices) {
        const XkbOwned<xkb_state> state(xkb_state_new(keymap.get()));
        if (modifiers.shift) {
            xkb_state_update_key(state.get(), xkbFromKernel(KEY_LEFTSHIFT), XKB_KEY_DOWN);
        }
        if (modifiers.altGr) {
            xkb_state_update_key(state.get(), xkbFromKernel(KEY_RIGHTALT), XKB_KEY_DOWN);
        }
        for (std::uint16_t key = KEY_ESC; key <= KEY_MICMUTE; ++key) {
            const char32_t character = xkb_state_key_get_utf32(state.get(), xkbFromKernel(key));
            if (isTypedCharacter(character)) {
                keys.strokes_.try_emplace(
                    character, Stroke{.key = key, .shift = modifiers.shift, .altGr = modifiers.altGr});
            }
        }
    }
    return keys;
}

std::optional<LayoutKeys::Stroke> LayoutKeys::stroke(char32_t character) const {
    const auto found = strokes_.find(character);
    return found == strokes_.end() ? std::nullopt : std::optional<Stroke>(found->second);
}

} // namespace kestrune
