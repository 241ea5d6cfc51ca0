#pragma once

#include "VeskRules/Catalog/ActionCategory.hpp"
#include "VeskRules/Catalog/ActionRisk.hpp"
#include "VeskRules/Catalog/Command.hpp"
#include "VeskRules/Catalog/CommandText.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// The catalog row of one window or system command.
struct CommandInfo {
    Command command;
    CommandText title;
    std::string symbolName;
    // Extra search words of the picker, in the order written, repeats kept.
    std::vector<std::string> keywords;
    ActionRisk risk = ActionRisk::safe;
    bool needsAccessibility = false;
    // What the command does to the computer; none for harmless commands.
    std::optional<CommandText> riskSummary;
    // Present when the command is confirmed before it runs.
    std::optional<CommandConfirmation> confirmation;

    // The row constructor of the command tables. `keywords` is one text of words split at spaces
    // (empty pieces dropped). Without `accessibility`, window commands need the Accessibility
    // permission and system commands do not.
    static CommandInfo make(Command command, CommandText title, std::string_view symbol,
                            std::string_view keywords, ActionRisk risk,
                            std::optional<bool> accessibility = std::nullopt,
                            std::optional<CommandText> summary = std::nullopt,
                            std::optional<CommandConfirmation> confirmation = std::nullopt);

    // The row of a command that has none in the tables: titled by its identifier in every
    // language, symbol "questionmark", no keywords, `safe`, no summary and no confirmation.
    static CommandInfo fallback(Command command);

    std::string localizedTitle() const { return title.localized(); }
    std::string id() const { return command.id(); }
    ActionCategory category() const { return command.category(); }
    bool confirmsByDefault() const { return confirmation.has_value(); }
    // The three titles, then the keywords, repeats kept.
    std::vector<std::string> searchTerms() const;

    bool operator==(const CommandInfo&) const = default;
};

} // namespace kestrune
