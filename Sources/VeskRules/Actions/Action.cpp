/*
 * Answers which actions a control may take and gives an action its hash. The permission check
 * picks the payload apart by kind through `as` and `holdEffect`, while the hash visits the same
 * variant and mixes the payload's hash into a seed made from the kind.
 */
#include "VeskRules/Actions/Action.hpp"

#include "VeskRules/Hashing.hpp"

namespace kestrune {

Action::Action(const Action& other) = default;
Action::Action(Action&& other) noexcept = default;
Action& Action::operator=(const Action& other) = default;
Action& Action::operator=(Action&& other) noexcept = default;
Action::~Action() = default;
bool Action::operator==(const Action& other) const = default;

// Null for every kind but `whileHeld`. The pointer leads into this action's own payload, so it
// must not outlive the action or an assignment to it.
const HoldEffect* Action::holdEffect() const {
    const WhileHeld* held = as<WhileHeld>();
    return held == nullptr ? nullptr : &held->effect;
}

bool Action::isAllowed(KeyControl control) const {
    if (control != KeyControl::knobPress) {
        return true;
    }
    // Only the mode decides here: on the knob press `DictationMode::hold` is refused and any other
    // mode passes.
    if (const Dictate* dictation = as<Dictate>()) {
        return dictation->mode != DictationMode::hold;
    }
    if (const HoldEffect* effect = holdEffect()) {
        // For the knob press, a held key guide gives true and a held knob function gives false.
        return !effect->turnsTheKnob();
    }
    return true;
}

} // namespace kestrune

namespace {

template <class E> std::size_t hashName(E value) {
    return std::hash<std::string_view>{}(kestrune::rawValue(value));
}

// An exact overload wins over the template at the end, which returns 0. A new kind with a payload
// but no overload still compiles, yet all its values then share one hash.
struct PayloadHash {
    std::size_t operator()(const kestrune::Action::Shortcut& value) const {
        return std::hash<kestrune::KeyCombo>{}(value.combo);
    }
    std::size_t operator()(const kestrune::Action::OpenApp& value) const {
        return std::hash<kestrune::AppReference>{}(value.app);
    }
    std::size_t operator()(const kestrune::Action::OpenPath& value) const {
        return std::hash<std::string>{}(value.path);
    }
    std::size_t operator()(const kestrune::Action::OpenURL& value) const {
        return std::hash<std::string>{}(value.address);
    }
    std::size_t operator()(const kestrune::Action::RunShortcut& value) const {
        return std::hash<std::string>{}(value.name);
    }
    std::size_t operator()(const kestrune::Action::TypeText& value) const {
        return std::hash<std::string>{}(value.text);
    }
    std::size_t operator()(const kestrune::Action::Builtin& value) const { return hashName(value.action); }
    std::size_t operator()(const kestrune::Action::WhileHeld& value) const {
        return std::hash<kestrune::HoldEffect>{}(value.effect);
    }
    std::size_t operator()(const kestrune::Action::RunRoutine& value) const {
        return std::hash<kestrune::Uuid>{}(value.routineID);
    }
    std::size_t operator()(const kestrune::Action::Dictate& value) const { return hashName(value.mode); }
    std::size_t operator()(const kestrune::Action::Window& value) const { return hashName(value.command); }
    std::size_t operator()(const kestrune::Action::System& value) const { return hashName(value.command); }
    // The kinds without a payload.
    template <class Case> std::size_t operator()(const Case&) const { return 0; }
};

} // namespace

// Only a variant left valueless by a throwing assignment makes std::visit throw, and no Action is
// ever read after one.
// NOLINTNEXTLINE(bugprone-exception-escape)
std::size_t std::hash<kestrune::Action>::operator()(const kestrune::Action& action) const noexcept {
    // The kind keeps apart payloads that hash alike: `openPath("a")` and `openURL("a")` hash the
    // same string but start from different seeds.
    std::size_t seed = static_cast<std::size_t>(action.kind());
    kestrune::hashCombine(seed, std::visit(PayloadHash{}, action.value()));
    return seed;
}
