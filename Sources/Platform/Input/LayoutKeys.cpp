/*
 * Builds, for one XKB layout, a table from characters to the key strokes that type them. Compiling
 * tries the keys under each choice of Shift and AltGr and records the character each gives,
 * setting dead keys aside. It then pairs the dead keys with the recorded strokes through the
 * compose table, to find characters that take two strokes. A lookup prefers the single stroke and
 * falls back to the pair.
 */
#include "Platform/Input/LayoutKeys.hpp"

#include "Platform/Text/Text.hpp"

#include <algorithm>
#include <array>
#include <clocale>
#include <linux/input-event-codes.h>
#include <memory>
#include <string_view>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

namespace kestrune {

namespace {

// XKB keycodes of the evdev rules lie 8 above the kernel's: KEY_ESC is 1 for the kernel and 9
// here.
constexpr xkb_keycode_t xkbFromKernel(std::uint16_t key) {
    return key + 8U;
}

// One deleter for all the xkbcommon types; the pointer's type picks the matching unref call.
struct XkbRelease {
    void operator()(xkb_context* context) const { xkb_context_unref(context); }
    void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
    void operator()(xkb_state* state) const { xkb_state_unref(state); }
    void operator()(xkb_compose_table* table) const { xkb_compose_table_unref(table); }
    void operator()(xkb_compose_state* state) const { xkb_compose_state_unref(state); }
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

bool isDeadKey(xkb_keysym_t keysym) {
    return keysym >= XKB_KEY_dead_grave && keysym <= XKB_KEY_dead_longsolidusoverlay;
}

// The locale's own table, or the Unicode one where the locale is not a UTF-8 one: the text is.
const char* composeLocale() {
    // A null locale only asks for the current one and changes nothing. "de_DE.UTF-8" is kept,
    // while the plain "C" locale leads to "C.UTF-8".
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    const std::string_view name = current != nullptr ? current : "";
    return name.find("UTF-8") != std::string_view::npos || name.find("utf8") != std::string_view::npos
               ? current
               : "C.UTF-8";
}

// The one character that the two keysyms compose to; none when they compose to nothing, to more,
// or the table lacks them.
std::optional<char32_t> composed(xkb_compose_state* state, xkb_keysym_t dead, xkb_keysym_t marked) {
    // The state is reused for every pair, so what the last pair left must be cleared first.
    xkb_compose_state_reset(state);
    xkb_compose_state_feed(state, dead);
    xkb_compose_state_feed(state, marked);
    if (xkb_compose_state_get_status(state) != XKB_COMPOSE_COMPOSED) {
        return std::nullopt;
    }
    std::array<char, 64> utf8{};
    const int length = xkb_compose_state_get_utf8(state, utf8.data(), utf8.size());
    // The length is that of the full text even when it did not fit, so one that reaches the
    // buffer's size means the text was cut off.
    if (length <= 0 || static_cast<std::size_t>(length) >= utf8.size()) {
        return std::nullopt;
    }
    const std::string_view typed(utf8.data(), static_cast<std::size_t>(length));
    return text::codePointCount(typed) == 1 ? std::optional(*text::codePoints(typed).begin()) : std::nullopt;
}

} // namespace

std::optional<LayoutKeys> LayoutKeys::compile(const XkbLayout& layout) {
    // The flag keeps XKB's environment variables from changing the names, so the result follows
    // the layout passed in.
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
    // No keymap means that the layout or variant could not be compiled, and the caller gets no
    // table.
    if (!keymap) {
        return std::nullopt;
    }
    LayoutKeys keys(layout);
    // Each keysym with its plainest stroke, the dead ones apart.
    std::vector<std::pair<xkb_keysym_t, Stroke>> deadKeys;
    std::vector<std::pair<xkb_keysym_t, Stroke>> markedKeys;
    for (const Stroke& modifiers : modifierChoices) {
        // A fresh state for each choice, so that no modifier of the previous round is still down.
        const XkbOwned<xkb_state> state(xkb_state_new(keymap.get()));
        if (modifiers.shift) {
            // The modifier is pressed as a key, so the keymap itself decides what it does to the
            // others.
            xkb_state_update_key(state.get(), xkbFromKernel(KEY_LEFTSHIFT), XKB_KEY_DOWN);
        }
        if (modifiers.altGr) {
            xkb_state_update_key(state.get(), xkbFromKernel(KEY_RIGHTALT), XKB_KEY_DOWN);
        }
        for (std::uint16_t key = KEY_ESC; key <= KEY_MICMUTE; ++key) {
            const Stroke stroke{.key = key, .shift = modifiers.shift, .altGr = modifiers.altGr};
            const xkb_keysym_t keysym = xkb_state_key_get_one_sym(state.get(), xkbFromKernel(key));
            if (isDeadKey(keysym)) {
                // The rounds run from the plainest modifiers on, so the first stroke found for a
                // dead key is the one to keep.
                if (std::ranges::find(deadKeys, keysym, &std::pair<xkb_keysym_t, Stroke>::first) ==
                    deadKeys.end()) {
                    deadKeys.emplace_back(keysym, stroke);
                }
                // A dead key types nothing by itself and so must not enter the table of single
                // strokes.
                continue;
            }
            const char32_t character = xkb_state_key_get_utf32(state.get(), xkbFromKernel(key));
            // try_emplace reports true only for a character not seen before. If both an unshifted
            // and an AltGr stroke give the same character, the unshifted one stays, and only that
            // one is offered for composing.
            if (isTypedCharacter(character) && keys.strokes_.try_emplace(character, stroke).second) {
                markedKeys.emplace_back(keysym, stroke);
            }
        }
    }
    // Without dead keys there is nothing to compose, so the table is not loaded. If it cannot be
    // loaded, the single strokes still work and the composed ones stay empty.
    const XkbOwned<xkb_compose_table> table(
        deadKeys.empty() ? nullptr
                         : xkb_compose_table_new_from_locale(context.get(), composeLocale(),
                                                             XKB_COMPOSE_COMPILE_NO_FLAGS));
    const XkbOwned<xkb_compose_state> composing(
        table ? xkb_compose_state_new(table.get(), XKB_COMPOSE_STATE_NO_FLAGS) : nullptr);
    if (composing) {
        for (const auto& [dead, deadStroke] : deadKeys) {
            for (const auto& [marked, markedStroke] : markedKeys) {
                // A character with a stroke of its own is left out. For example, dead acute
                // followed by e composes to é, which is stored only if no single stroke gives é.
                if (const std::optional<char32_t> character = composed(composing.get(), dead, marked);
                    character && isTypedCharacter(*character) && !keys.strokes_.contains(*character)) {
                    // The first pair that gives a character is kept, and the dead key is stored
                    // first because it has to be struck first.
                    keys.composed_.try_emplace(*character, deadStroke, markedStroke);
                }
            }
        }
    }
    return keys;
}

// Gives one stroke, or two to be struck in order, or none when the layout cannot type the
// character.
std::vector<LayoutKeys::Stroke> LayoutKeys::strokes(char32_t character) const {
    if (const auto own = strokes_.find(character); own != strokes_.end()) {
        return {own->second};
    }
    if (const auto marked = composed_.find(character); marked != composed_.end()) {
        return {marked->second.first, marked->second.second};
    }
    return {};
}

} // namespace kestrune
