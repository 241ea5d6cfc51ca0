#pragma once

// What the key guide shows for the app in front: the profile in force, what each of the sixteen
// keys does there (the twelve F-keys in groups of four, then the four navigation keys) and the
// knob's current mode. Derived from the configuration every time the guide is drawn; the knob
// press is never listed.

#include "VeskRules/AppReference.hpp"
#include "VeskRules/KeyControl.hpp"
#include "VeskUI/MenuBar/MenuBarLogic.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kestrune {

class Action;
struct Configuration;
struct KnobModeState;
struct Routine;

// What a keycap of the guide shows beside the key's name.
class KeyGuideIcon {
public:
    struct App {
        std::string bundleID;
        bool operator==(const App&) const = default;
    };
    struct File {
        std::string path;
        bool operator==(const File&) const = default;
    };
    struct Symbol {
        std::string name;
        bool operator==(const Symbol&) const = default;
    };
    enum class Kind { app, file, symbol };

    static KeyGuideIcon app(std::string bundleID) { return KeyGuideIcon(App{std::move(bundleID)}); }
    static KeyGuideIcon file(std::string path) { return KeyGuideIcon(File{std::move(path)}); }
    static KeyGuideIcon symbol(std::string name) { return KeyGuideIcon(Symbol{std::move(name)}); }

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }

    bool operator==(const KeyGuideIcon&) const = default;

private:
    explicit KeyGuideIcon(std::variant<App, File, Symbol> value)
        : value_(std::move(value)) {}
    std::variant<App, File, Symbol> value_;
};

struct KeyGuideEntry {
    // How strongly the key is drawn: it performs an action, it is turned off, or it keeps its own.
    enum class Emphasis { assigned, off, original };

    KeyControl key = KeyControl::f1;
    Emphasis emphasis = Emphasis::original;
    std::optional<KeyGuideIcon> icon; // none for a key that keeps its own function
    std::optional<std::string> title; // the same

    std::string_view id() const { return rawValue(key); }
    bool operator==(const KeyGuideEntry&) const = default;
};

struct KeyGuideContent {
    std::optional<AppReference> app;
    std::string profileName;
    std::vector<std::vector<KeyGuideEntry>> functionGroups;
    std::vector<KeyGuideEntry> navigationKeys;
    std::optional<KnobModeSummary> knob;

    // The F-keys in order, then the navigation keys.
    std::vector<KeyGuideEntry> boardKeys() const;
    bool hasAssignedKey() const;
    bool operator==(const KeyGuideContent&) const = default;
};

namespace KeyGuideLogic {

KeyGuideContent content(const Configuration& configuration, const std::optional<AppReference>& frontmostApp,
                        const KnobModeState& modeState);
KeyGuideEntry entry(KeyControl key, const Action& action, std::span<const Routine> routines);
// The few words a tile has room for: an app's name, a file's or folder's, an address's host.
std::string shortTitle(const Action& action, std::span<const Routine> routines);
// The host of an address without a leading "www.", or the trimmed text when it names no host.
std::string host(std::string_view address);

} // namespace KeyGuideLogic

} // namespace kestrune
