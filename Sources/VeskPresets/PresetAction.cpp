#include "VeskPresets/PresetAction.hpp"

#include "VeskRules/Catalog/ShortcutNotation.hpp"

namespace kestrune {

namespace {

PresetAction making(Action action) {
    return {std::move(action), std::nullopt};
}

} // namespace

PresetAction PresetAction::keys(std::string_view shortcut) {
    if (std::optional<KeyCombo> combo = ShortcutNotation::combo(shortcut)) {
        return making(Action::shortcut(std::move(*combo)));
    }
    return {std::nullopt, "the shortcut “" + std::string(shortcut) + "” names no key"};
}

PresetAction PresetAction::url(std::string address) {
    return making(Action::openURL(std::move(address)));
}

PresetAction PresetAction::app(std::string name, std::string bundleID) {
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
