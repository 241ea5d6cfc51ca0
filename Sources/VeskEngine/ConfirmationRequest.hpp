#pragma once

#include <optional>
#include <string>

namespace kestrune {

class Command;

// What a confirmation prompt shows, already in the interface language.
struct ConfirmationRequest {
    std::string symbolName;
    std::string question;
    std::string detail;

    // The request of a command whose catalog row asks for confirmation, in the language in force
    // now; none for a command that runs without asking.
    static std::optional<ConfirmationRequest> forCommand(const Command& command);

    bool operator==(const ConfirmationRequest&) const = default;
};

} // namespace kestrune
