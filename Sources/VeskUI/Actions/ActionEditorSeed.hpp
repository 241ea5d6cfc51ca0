#pragma once

// What the action editors start from: the parameter of the action in force when that action is of
// the editor's kind, else nothing (or the empty text), and the values behind the address and path
// editors' views. Pure.

#include "VeskRules/Actions/Action.hpp"
#include "VeskRules/AppReference.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

struct ActionEditorSeed {
    static std::optional<KeyCombo> combo(const Action& current);
    static std::optional<AppReference> app(const Action& current);
    static std::optional<std::string> path(const Action& current);
    // The plain address entry's first text: the address in force, template or not.
    static std::string address(const Action& current);
    // The selection entry's first text: the template in force, else a web search for the selection.
    static std::string selectionTemplate(const Action& current);
    static std::optional<std::string> shortcutName(const Action& current);
    static std::string text(const Action& current);
    // A hold that shows the key guide turns no knob function.
    static std::optional<KnobFunction> holdFunction(const Action& current);
    static std::optional<Uuid> routine(const Action& current);
};

// What the address editor knows of its text: what applying it would store, whether the field reads
// as wrong, and the line under it. The text is checked only when applied.
struct AddressEntry {
    bool requiresSelection = false;
    std::string text;
    bool showsError = false;

    // The address to store: the text normalised, holding the placeholder where the entry needs it,
    // and, for a template, one whose selection cannot choose where the address goes.
    std::optional<std::string> storable() const;
    bool isInvalid() const;
    // Apply is offered unless the text is blank (spaces and tabs aside); Return applies anyway.
    bool canApply() const;
    // The line under the field, translated: the error, the selection hint, or none.
    std::optional<std::string> message() const;
    std::string errorText() const;

    // Stores the address shown from then on, or marks the error; returns what to apply.
    std::optional<std::string> apply();
    // Any change of the text clears the error.
    void edit(std::string newText);

    bool operator==(const AddressEntry&) const = default;
};

// A chosen file or folder as the path editor shows it: its name, and the folder it is in with the
// home folder written "~".
struct PathDisplay {
    std::string title;
    std::string detail;

    static PathDisplay of(std::string_view path, const std::filesystem::path& home);
    bool operator==(const PathDisplay&) const = default;
};

} // namespace kestrune
