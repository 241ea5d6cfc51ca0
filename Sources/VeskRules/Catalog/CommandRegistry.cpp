#include "VeskRules/Catalog/CommandRegistry.hpp"

#include "VeskRules/Catalog/CommandRow.hpp"
#include "VeskRules/Catalog/SystemCommandTable.hpp"
#include "VeskRules/Catalog/WindowCommandTable.hpp"
#include "VeskRules/TranslationRows.hpp"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace kestrune {

namespace {

// Lookups by command. Commands without a row in the tables get their fallback row here, so that
// `info` can hand out references; the fallback rows are not part of `all`.
class CommandIndex {
public:
    static const CommandIndex& shared() {
        static const CommandIndex index;
        return index;
    }

    const CommandInfo& info(const Command& command) const { return *byCommand_.at(command); }

private:
    CommandIndex() {
        for (const CommandInfo& row : CommandRegistry::all()) {
            byCommand_.try_emplace(row.command, &row);
        }
        addFallbacks<WindowCommand>();
        addFallbacks<SystemCommand>();
    }

    template <class Family> void addFallbacks() {
        for (Family command : allCases<Family>()) {
            const Command key = asCommand(command);
            if (!byCommand_.contains(key)) {
                byCommand_.emplace(key, &fallbacks_.emplace_back(CommandInfo::fallback(key)));
            }
        }
    }

    std::deque<CommandInfo> fallbacks_; // a deque, so that the index's pointers stay valid as it grows
    std::unordered_map<Command, const CommandInfo*> byCommand_;
};

} // namespace

const std::vector<CommandInfo>& CommandRegistry::all() {
    static const std::vector<CommandInfo> rows = [] {
        std::vector<CommandInfo> joined = WindowCommandTable::rows();
        const std::vector<CommandInfo>& system = SystemCommandTable::rows();
        joined.insert(joined.end(), system.begin(), system.end());
        return joined;
    }();
    return rows;
}

const CommandInfo& CommandRegistry::info(const Command& command) {
    return CommandIndex::shared().info(command);
}

const CommandInfo& CommandRegistry::info(WindowCommand command) {
    return info(Command::window(command));
}

const CommandInfo& CommandRegistry::info(SystemCommand command) {
    return info(Command::system(command));
}

std::span<const CommandInfo> CommandRegistry::commands(ActionCategory category) {
    // `all` holds the window rows and then the system rows, so each category's rows form one run.
    const std::vector<CommandInfo>& rows = all();
    const auto first = std::ranges::find(rows, category, &CommandInfo::category);
    const auto last = std::find_if(first, rows.end(),
                                   [category](const CommandInfo& row) { return row.category() != category; });
    return {first, last};
}

TranslationTable CommandRegistry::translations() {
    // The entries view the texts of `all`, which lives, unchanged, as long as the process.
    static const std::vector<TranslationEntry> entries = [] {
        TranslationRows collected;
        const auto enter = [&collected](const CommandText& text) {
            collected.add({text.pt, text.translation()});
        };
        for (const CommandInfo& row : all()) {
            enter(row.title);
            if (row.riskSummary) {
                enter(*row.riskSummary);
            }
            if (row.confirmation) {
                enter(row.confirmation->question);
                enter(row.confirmation->detail);
            }
        }
        return collected.rows();
    }();
    return entries;
}

} // namespace kestrune
