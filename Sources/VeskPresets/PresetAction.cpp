/*
 * Turns the short notation of preset declarations into actions, wrapping the factories of `Action`
 * in a value that can also carry a problem. `keys` is the one path that can fail: it reads the
 * notation through a cache shared by all callers under a mutex, then adds a freshly written label.
 * The other methods pass their arguments on and set no problem. Actions without parameters are
 * built once on first use and handed out by reference.
 */
#include "VeskPresets/PresetAction.hpp"

#include "VeskRules/Catalog/ShortcutNotation.hpp"

#include <functional>
#include <mutex>
#include <unordered_map>

namespace kestrune {

namespace {

// Takes the action by value so that temporaries are moved in, and leaves the problem empty, which
// keeps the rule that exactly one of the two is set.
PresetAction making(Action action) {
    return {std::move(action), std::nullopt};
}

struct ShortcutKey {
    std::uint16_t keyCode;
    Modifiers modifiers;
};

// With `is_transparent` here and `std::equal_to<>` in the map, `find` accepts a string_view
// directly; without either one a std::string would be built for each lookup, even on a hit.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

// The key tables write the same few hundred combinations again and again, so each written form is
// read once. The key and modifiers are kept, not the label: the label names the space key in the
// language in force, so it is written afresh each time.
std::optional<ShortcutKey> shortcutKey(std::string_view shortcut) {
    static std::mutex mutex;
    // Entries are not removed, so the map grows by one for each distinct written form. Two
    // spellings of the same combination take two entries.
    static std::unordered_map<std::string, std::optional<ShortcutKey>, TextHash, std::equal_to<>> read;
    const std::scoped_lock lock(mutex);
    auto known = read.find(shortcut);
    if (known == read.end()) {
        // Stays empty when the notation cannot be read. That result is stored too, so a faulty
        // form is not parsed again on its next use.
        std::optional<ShortcutKey> key;
        if (const std::optional<KeyCombo> combo = ShortcutNotation::combo(shortcut)) {
            key = ShortcutKey{combo->keyCode, combo->modifiers};
        }
        known = read.emplace(shortcut, key).first;
    }
    // The result is copied out before the lock is released, so callers hold nothing that points
    // into the shared map.
    return known->second;
}

} // namespace

PresetAction PresetAction::keys(std::string_view shortcut) {
    if (const std::optional<ShortcutKey> key = shortcutKey(shortcut)) {
        return making(Action::shortcut(
            {key->keyCode, key->modifiers, ShortcutNotation::label(key->keyCode, key->modifiers)}));
    }
    return {std::nullopt, "the shortcut “" + std::string(shortcut) + "” names no key"};
}

PresetAction PresetAction::url(std::string address) {
    return making(Action::openURL(std::move(address)));
}

PresetAction PresetAction::app(std::string name, std::string bundleID) {
    // The identifier goes first here, the reverse of this method's parameters. Both are strings,
    // so swapping them would still compile.
    return making(Action::openApp({std::move(bundleID), std::move(name)}));
}

PresetAction PresetAction::type(std::string text) {
    return making(Action::typeText(std::move(text)));
}

PresetAction PresetAction::system(SystemCommand command) {
    return making(Action::system(command));
}

PresetAction PresetAction::window(WindowCommand command) {
    return making(Action::window(command));
}

PresetAction PresetAction::builtin(BuiltinAction action) {
    return making(Action::builtin(action));
}

PresetAction PresetAction::dictate(DictationMode mode) {
    return making(Action::dictate(mode));
}

PresetAction PresetAction::holdKnob(KnobFunction function) {
    return making(Action::whileHeld(HoldEffect::knobFunction(std::move(function))));
}

const PresetAction& PresetAction::showKeyGuide() {
    // A function-local static is initialised once even when several threads arrive together, and
    // not before the first call, so it does not depend on the initialisation order of other source
    // files.
    static const PresetAction constant = making(Action::whileHeld(HoldEffect::keyGuide()));
    return constant;
}

const PresetAction& PresetAction::nextKnobMode() {
    static const PresetAction constant = making(Action::knobNextMode());
    return constant;
}

const PresetAction& PresetAction::nextLightEffect() {
    static const PresetAction constant = making(Action::nextLightEffect());
    return constant;
}

const PresetAction& PresetAction::original() {
    static const PresetAction constant = making(Action::original());
    return constant;
}

const PresetAction& PresetAction::off() {
    static const PresetAction constant = making(Action::disabled());
    return constant;
}

} // namespace kestrune
