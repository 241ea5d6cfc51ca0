#pragma once

// The short notation in which the group files write their key tables: `keys("⌘N")`,
// `url(WebService::gmail, "/")`, `app("Slack", "com.tinyspeck.slackmacgap")`, `knob(zoom)` and the
// rest, each a thin name for the matching `PresetAction` or `KnobFunction` factory.

#include "VeskPresets/PresetAction.hpp"
#include "VeskPresets/PresetBuilder.hpp"
#include "VeskPresets/PresetWebHosts.hpp"

#include <string>
#include <string_view>

namespace kestrune::FactoryNotation {

using Row = PresetBuilder::KeyRow;

inline PresetAction keys(std::string_view shortcut) {
    return PresetAction::keys(shortcut);
}

inline PresetAction type(std::string text) {
    return PresetAction::type(std::move(text));
}

// The service's host with `path` exactly; no path gives the bare host.
inline PresetAction url(WebService service, std::string_view path = "") {
    return PresetAction::url(PresetWebHosts::address(service, path));
}

inline PresetAction app(std::string name, std::string bundleID) {
    return PresetAction::app(std::move(name), std::move(bundleID));
}

inline PresetAction builtin(BuiltinAction action) {
    return PresetAction::builtin(action);
}

inline PresetAction system(SystemCommand command) {
    return PresetAction::system(command);
}

inline PresetAction window(WindowCommand command) {
    return PresetAction::window(command);
}

inline PresetAction dictate(DictationMode mode) {
    return PresetAction::dictate(mode);
}

inline KnobFunction knob(KnobFunctionKind kind) {
    return KnobFunction::of(kind);
}

// Left Arrow for each counter-clockwise detent, Right Arrow for each clockwise one: from item to item
// in readers, viewers and photo libraries.
inline KnobFunction arrowPair() {
    return KnobFunction::customPair({123, {}, "←"}, {124, {}, "→"});
}

} // namespace kestrune::FactoryNotation
