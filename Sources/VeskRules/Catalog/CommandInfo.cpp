#include "VeskRules/Catalog/CommandInfo.hpp"

#include <utility>

namespace kestrune {

namespace {

std::vector<std::string> splitAtSpaces(std::string_view text) {
    std::vector<std::string> words;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        if (space != 0) {
            words.emplace_back(text.substr(0, space));
        }
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
    }
    return words;
}

} // namespace

CommandInfo CommandInfo::make(Command command, CommandText title, std::string_view symbol,
                              std::string_view keywords, ActionRisk risk, std::optional<bool> accessibility,
                              std::optional<CommandText> summary,
                              std::optional<CommandConfirmation> confirmation) {
    const bool needsAccessibility = accessibility.value_or(command.kind() == Command::Kind::window);
    return CommandInfo{
        .command = command,
        .title = std::move(title),
        .symbolName = std::string(symbol),
        .keywords = splitAtSpaces(keywords),
        .risk = risk,
        .needsAccessibility = needsAccessibility,
        .riskSummary = std::move(summary),
        .confirmation = std::move(confirmation),
    };
}

CommandInfo CommandInfo::fallback(Command command) {
    const std::string id = command.id();
    return make(command, {id, id, id}, "questionmark", {}, ActionRisk::safe);
}

std::vector<std::string> CommandInfo::searchTerms() const {
    std::vector<std::string> terms = title.variants();
    terms.insert(terms.end(), keywords.begin(), keywords.end());
    return terms;
}

} // namespace kestrune
