/*
 * Turns the words of a command line into one DiagnosticCommand, or into a translated sentence that
 * says why it cannot. parse() sets --yes apart from the other words, looks these up in the
 * spellings table through spells(), and then checks the flag against the row it found. Nothing is
 * read from or written to the keyboard here.
 */
#include "VeskLightsBridge/Diagnostics/DiagnosticCommand.hpp"

#include "VeskLightsBridge/Diagnostics/DiagnosticText.hpp"
#include "VeskRules/L10n.hpp"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <vector>

namespace kestrune {

namespace {

struct Spelling {
    // Shorter commands leave the tail as empty views, which spells() does not count.
    std::array<std::string_view, 4> words;
    DiagnosticCommand::Action action;
    // Whether --yes means anything to it.
    bool writes;
};

// The mode switches write at once: the sentences that send the user to them quote them without
// --yes, and each is undone by the other.
constexpr std::array<Spelling, 7> spellings = {{
    {{"list"}, DiagnosticCommand::Action::list, false},
    {{"lighting", "status"}, DiagnosticCommand::Action::lightingStatus, false},
    {{"lighting", "reset"}, DiagnosticCommand::Action::lightingReset, true},
    {{"lighting", "keys", "status"}, DiagnosticCommand::Action::keysStatus, false},
    {{"lighting", "keys", "reset"}, DiagnosticCommand::Action::keysReset, true},
    {{"lighting", "keys", "mode", "on"}, DiagnosticCommand::Action::keysModeOn, true},
    {{"lighting", "keys", "mode", "off"}, DiagnosticCommand::Action::keysModeOff, true},
}};

bool spells(const Spelling& spelling, std::span<const std::string_view> words) {
    const auto given =
        std::ranges::count_if(spelling.words, [](std::string_view word) { return !word.empty(); });
    // The count must be compared first: it is at most 4, so first() is never asked for more words
    // than the array has. A prefix does not match either: "lighting keys" gives 2 against the 3
    // words of "lighting keys status".
    return static_cast<std::size_t>(given) == words.size() &&
           std::ranges::equal(words, std::span(spelling.words).first(words.size()));
}

} // namespace

std::expected<DiagnosticCommand, std::string>
DiagnosticCommand::parse(std::span<const std::string_view> words) {
    std::vector<std::string_view> commandWords;
    bool confirmed = false;
    for (const std::string_view word : words) {
        // Help wins wherever it stands, even after a wrong word or --yes.
        if (word == "--help" || word == "-h" || word == "help") {
            return DiagnosticCommand{DiagnosticCommand::Action::help, false};
        }
        if (word == "--yes") {
            confirmed = true;
        } else {
            commandWords.push_back(word);
        }
    }
    // A lone --yes is not an empty line: it goes on, matches no row and is reported as unknown.
    if (commandWords.empty() && !confirmed) {
        return DiagnosticCommand{DiagnosticCommand::Action::help, false};
    }
    const auto* found =
        std::ranges::find_if(spellings, [&](const Spelling& s) { return spells(s, commandWords); });
    if (found == spellings.end()) {
        return std::unexpected(
            L10n::tr(DiagnosticText::unknownCommand, fmt::format("{}", fmt::join(words, " "))));
    }
    // Checked after the lookup, so a misspelt command with --yes is reported as unknown.
    if (confirmed && !found->writes) {
        return std::unexpected(L10n::tr(DiagnosticText::yesOnlyForWrites));
    }
    return DiagnosticCommand{found->action, confirmed};
}

std::string DiagnosticCommand::usage() {
    return fmt::format("vesk-diag list\n"
                       "vesk-diag lighting status\n"
                       "vesk-diag lighting reset [--yes]\n"
                       "vesk-diag lighting keys status\n"
                       "vesk-diag lighting keys reset [--yes]\n"
                       "vesk-diag lighting keys mode on|off\n\n{}\n",
                       L10n::tr(DiagnosticText::usage));
}

} // namespace kestrune
