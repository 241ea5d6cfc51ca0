#pragma once

#include "VeskRules/Catalog/CommandInfo.hpp"
#include "VeskRules/Translation.hpp"

#include <span>
#include <vector>

namespace kestrune {

// Every window and system command's catalog row, built once from the two command tables.
struct CommandRegistry {
    // The window rows, then the system rows, each in its table's order: 41 rows.
    static const std::vector<CommandInfo>& all();

    // The command's row; a command without one gets `CommandInfo::fallback`. Never fails.
    static const CommandInfo& info(const Command& command);
    static const CommandInfo& info(WindowCommand command);
    static const CommandInfo& info(SystemCommand command);

    // The rows listed under a picker category, in `all` order: the window rows for `window`, the
    // system rows for `system`, none for the others.
    static std::span<const CommandInfo> commands(ActionCategory category);

    // The titles, risk summaries and confirmation texts of every row, keyed by their Portuguese
    // text (a later row replaces an earlier one's entry).
    static TranslationTable translations();
};

} // namespace kestrune
