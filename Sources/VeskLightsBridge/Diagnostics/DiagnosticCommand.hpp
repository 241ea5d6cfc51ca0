#pragma once

// The command line of the lights' diagnostic command: which of its commands, and whether a reset
// may write (--yes). The words are the commands the lighting failure sentences quote.

#include <expected>
#include <span>
#include <string>
#include <string_view>

namespace kestrune {

struct DiagnosticCommand {
    enum class Action {
        help,
        list,
        lightingStatus,
        lightingReset,
        keysStatus,
        keysReset,
        keysModeOn,
        keysModeOff
    };

    Action action = Action::help;
    // Given --yes: a reset writes instead of saying what it would write.
    bool confirmed = false;

    // The words after the program's name; a wrong line gives the sentence that says why, in the
    // language in force.
    static std::expected<DiagnosticCommand, std::string> parse(std::span<const std::string_view> words);

    // The commands and what they do, in the language in force.
    static std::string usage();

    bool operator==(const DiagnosticCommand&) const = default;
};

} // namespace kestrune
