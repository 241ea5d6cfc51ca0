#pragma once

// How much attention an action deserves, with one sentence in the language in force that says what
// it really does. Pure: computed on demand, never cached, so a summary follows a change of language
// when it is asked for again.

#include "VeskRules/Actions/Action.hpp"
#include "VeskRules/Catalog/ActionRisk.hpp"
#include "VeskRules/Catalog/Command.hpp"
#include "VeskRules/KeyCombo.hpp"
#include "VeskRules/Knob/KnobFunction.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

class Url;

struct ActionAssessment {
    // Texts quoted in summaries are cut to these many characters.
    static constexpr std::size_t nameLimit = 60;    // a Shortcut's name, the visible form of a typed text
    static constexpr std::size_t targetLimit = 100; // a path, an address, a selection's destination

    ActionRisk risk = ActionRisk::safe;
    // None exactly when the level is `safe`.
    std::optional<std::string> summary;

    static ActionAssessment safe() { return {}; }

    static ActionAssessment forAction(const Action& action);
    // `system` for a combination of the risky key-combination table, else `safe`.
    static ActionAssessment forShortcut(const KeyCombo& combo);
    // Only a custom pair can be risky: its first risky combination, counter-clockwise first.
    static ActionAssessment forKnobFunction(const KnobFunction& function);
    // The command's catalog risk, described by its risk summary or else its title.
    static ActionAssessment forCommand(const Command& command);
    // `runsCode` when opening the path may run a program, else `opensExternal`.
    static ActionAssessment forPath(std::string_view path);
    // A typed address, possibly holding the "{selection}" placeholder.
    static ActionAssessment forAddress(std::string_view address);

    // Whether opening the address hands it to an app that runs automations or code.
    static bool isAutomationAddress(const Url& url);

    bool operator==(const ActionAssessment&) const = default;
};

ActionRisk risk(const Action& action);
std::optional<std::string> riskSummary(const Action& action);
ActionRisk risk(const KnobFunction& function);
std::optional<std::string> riskSummary(const KnobFunction& function);

} // namespace kestrune
