#pragma once

// The written form of the command tables: one constant row per command, turned into
// `CommandInfo` rows once, on first use.

#include "VeskRules/Catalog/CommandInfo.hpp"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kestrune {

struct CommandTextRow {
    std::string_view pt;
    std::string_view en;
    std::string_view es;

    CommandText text() const { return {std::string(pt), std::string(en), std::string(es)}; }
};

struct CommandConfirmationRow {
    CommandTextRow question;
    CommandTextRow detail;
};

template <class Family> struct CommandRow {
    Family command;
    CommandTextRow title;
    std::string_view symbol;
    std::string_view keywords;
    ActionRisk risk;
    std::optional<bool> accessibility = std::nullopt;
    std::optional<CommandTextRow> summary = std::nullopt;
    std::optional<CommandConfirmationRow> confirmation = std::nullopt;
};

inline Command asCommand(WindowCommand command) {
    return Command::window(command);
}
inline Command asCommand(SystemCommand command) {
    return Command::system(command);
}

template <class Family> std::vector<CommandInfo> commandInfos(std::span<const CommandRow<Family>> rows) {
    std::vector<CommandInfo> infos;
    infos.reserve(rows.size());
    for (const CommandRow<Family>& row : rows) {
        std::optional<CommandText> summary;
        if (row.summary) {
            summary = row.summary->text();
        }
        std::optional<CommandConfirmation> confirmation;
        if (row.confirmation) {
            confirmation =
                CommandConfirmation{row.confirmation->question.text(), row.confirmation->detail.text()};
        }
        infos.push_back(CommandInfo::make(asCommand(row.command), row.title.text(), row.symbol, row.keywords,
                                          row.risk, row.accessibility, std::move(summary),
                                          std::move(confirmation)));
    }
    return infos;
}

} // namespace kestrune
