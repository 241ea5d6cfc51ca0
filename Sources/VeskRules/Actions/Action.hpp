/*
 * Holds one action as a variant with a struct per kind, so the kind and its payload cannot
 * disagree. Actions are made by the static factories or straight from a case struct, then read
 * through `kind`, `as` or a visit of `value`. No method changes a payload in place; a different
 * action is assigned whole. Equality and the hash both cover kind and payload, which lets actions
 * serve as keys in hashed containers.
 */
#pragma once

#include "Platform/Values/EnumTable.hpp"
#include "Platform/Values/TaggedValue.hpp"
#include "Platform/Values/Uuid.hpp"
#include "VeskRules/Actions/BuiltinAction.hpp"
#include "VeskRules/Actions/HoldEffect.hpp"
#include "VeskRules/AppReference.hpp"
#include "VeskRules/Catalog/SystemCommand.hpp"
#include "VeskRules/Catalog/WindowCommand.hpp"
#include "VeskRules/Dictation/DictationMode.hpp"
#include "VeskRules/KeyCombo.hpp"
#include "VeskRules/KeyControl.hpp"

#include <string>
#include <variant>

namespace kestrune {

// Each kind here is paired with one struct in `Cases`. A new kind needs its struct, its line there
// and, if it carries data, an overload in `PayloadHash` in Action.cpp.
KESTRUNE_ENUM(ActionKind, original, disabled, shortcut, openApp, openPath, openURL, runShortcut, typeText,
              builtin, knobNextMode, whileHeld, nextLightEffect, runRoutine, dictate, window, system);

// What a bindable control does. Text payloads are kept exactly as given; checking them is the
// business of the safety rules, and a routine identifier is not checked against the routines.
class Action {
public:
    // Kinds without data still get a struct of their own, since the type alone tells them apart;
    // two values of such a struct are always equal.
    struct Original {
        bool operator==(const Original&) const = default;
    };
    struct Disabled {
        bool operator==(const Disabled&) const = default;
    };
    struct Shortcut {
        KeyCombo combo;
        bool operator==(const Shortcut&) const = default;
    };
    struct OpenApp {
        AppReference app;
        bool operator==(const OpenApp&) const = default;
    };
    // Path, address, shortcut name and typed text are all plain strings. Wrapping each in its own
    // struct lets `as` select by type, which `std::get_if` could not do if the variant held
    // `std::string` more than once.
    struct OpenPath {
        std::string path;
        bool operator==(const OpenPath&) const = default;
    };
    struct OpenURL {
        std::string address;
        bool operator==(const OpenURL&) const = default;
    };
    struct RunShortcut {
        std::string name; // a Shortcut of the system's Shortcuts app
        bool operator==(const RunShortcut&) const = default;
    };
    struct TypeText {
        std::string text;
        bool operator==(const TypeText&) const = default;
    };
    struct Builtin {
        BuiltinAction action;
        bool operator==(const Builtin&) const = default;
    };
    struct KnobNextMode {
        bool operator==(const KnobNextMode&) const = default;
    };
    // Covers both hold effects in one kind, so code that cares which one it is must look at the
    // effect and not just at `kind()`.
    struct WhileHeld {
        HoldEffect effect;
        bool operator==(const WhileHeld&) const = default;
    };
    struct NextLightEffect {
        bool operator==(const NextLightEffect&) const = default;
    };
    struct RunRoutine {
        Uuid routineID;
        bool operator==(const RunRoutine&) const = default;
    };
    // The mode matters beyond running the action: `isAllowed` reads it to decide whether the knob
    // press may take it.
    struct Dictate {
        DictationMode mode;
        bool operator==(const Dictate&) const = default;
    };
    struct Window {
        WindowCommand command;
        bool operator==(const Window&) const = default;
    };
    struct System {
        SystemCommand command;
        bool operator==(const System&) const = default;
    };

    using Cases =
        TaggedCases<TaggedCase<ActionKind::original, Original>, TaggedCase<ActionKind::disabled, Disabled>,
                    TaggedCase<ActionKind::shortcut, Shortcut>, TaggedCase<ActionKind::openApp, OpenApp>,
                    TaggedCase<ActionKind::openPath, OpenPath>, TaggedCase<ActionKind::openURL, OpenURL>,
                    TaggedCase<ActionKind::runShortcut, RunShortcut>,
                    TaggedCase<ActionKind::typeText, TypeText>, TaggedCase<ActionKind::builtin, Builtin>,
                    TaggedCase<ActionKind::knobNextMode, KnobNextMode>,
                    TaggedCase<ActionKind::whileHeld, WhileHeld>,
                    TaggedCase<ActionKind::nextLightEffect, NextLightEffect>,
                    TaggedCase<ActionKind::runRoutine, RunRoutine>, TaggedCase<ActionKind::dictate, Dictate>,
                    TaggedCase<ActionKind::window, Window>, TaggedCase<ActionKind::system, System>>;
    using Value = Cases::Variant;

    // `original`: the control keeps its own function.
    Action() = default;
    // Deliberately implicit: the factories below return a case struct and rely on this conversion.
    // The constraint keeps types the variant cannot be built from out of overload resolution, so
    // `std::is_convertible` and the like answer correctly for them.
    template <class Case>
        requires std::is_constructible_v<Value, Case&&>
    Action(Case value)
        : value_(std::move(value)) {}
    // Out of line in Action.cpp, as for every many-case value (CONTRIBUTING.md, "Code").
    Action(const Action& other);
    // Being noexcept lets `std::vector` move actions when it grows instead of copying their
    // strings. The source keeps its kind, but its payload is left unspecified, so assign to it
    // before reading it again.
    Action(Action&& other) noexcept;
    Action& operator=(const Action& other);
    Action& operator=(Action&& other) noexcept;
    ~Action();

    // The factories check nothing. Those with larger payloads take them by value and move them in,
    // so a caller passing a temporary pays for no copy.
    static Action original() { return Original{}; }
    static Action disabled() { return Disabled{}; }
    static Action shortcut(KeyCombo combo) { return Shortcut{std::move(combo)}; }
    static Action openApp(AppReference app) { return OpenApp{std::move(app)}; }
    static Action openPath(std::string path) { return OpenPath{std::move(path)}; }
    static Action openURL(std::string address) { return OpenURL{std::move(address)}; }
    static Action runShortcut(std::string name) { return RunShortcut{std::move(name)}; }
    static Action typeText(std::string text) { return TypeText{std::move(text)}; }
    static Action builtin(BuiltinAction action) { return Builtin{action}; }
    static Action knobNextMode() { return KnobNextMode{}; }
    static Action whileHeld(HoldEffect effect) { return WhileHeld{std::move(effect)}; }
    static Action nextLightEffect() { return NextLightEffect{}; }
    static Action runRoutine(Uuid routineID) { return RunRoutine{routineID}; }
    static Action dictate(DictationMode mode) { return Dictate{mode}; }
    static Action window(WindowCommand command) { return Window{command}; }
    static Action system(SystemCommand command) { return System{command}; }

    // Worked out from the alternative held, with no separate tag to keep in step.
    ActionKind kind() const { return Cases::kindOf(value_); }
    // A reference into this action, meant for `std::visit` as the hash uses it; it ends with the
    // action.
    const Value& value() const { return value_; }
    // The payload of one kind, or null: `if (const auto* open = action.as<Action::OpenApp>())`.
    template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }

    // The effect of a while-held action.
    const HoldEffect* holdEffect() const;
    // Every control takes every action, except that the knob press cannot hold to dictate or turn
    // the knob while held (it is the knob itself).
    bool isAllowed(KeyControl control) const;

    // Different kinds are never equal, even with the same text: `typeText("a")` differs from
    // `runShortcut("a")`.
    bool operator==(const Action& other) const;

private:
    // A default-made variant holds its first alternative, so `Original` has to stay first in
    // `Cases` for `Action()` to keep its meaning.
    Value value_;
};

} // namespace kestrune

// Must agree with `operator==`: a field added to a payload's equality may be left out of the hash
// at the cost of collisions, but a field that equality ignores must never enter it.
template <> struct std::hash<kestrune::Action> {
    std::size_t operator()(const kestrune::Action& action) const noexcept;
};
