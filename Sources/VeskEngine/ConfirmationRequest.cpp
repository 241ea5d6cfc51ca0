/*
 * Looks the command up in the registry and copies its symbol and localized texts; a row without a
 * confirmation gives none, so the dispatcher goes ahead unasked.
 */
#include "VeskEngine/ConfirmationRequest.hpp"

#include "VeskRules/Catalog/CommandRegistry.hpp"

namespace kestrune {

std::optional<ConfirmationRequest> ConfirmationRequest::forCommand(const Command& command) {
    const CommandInfo& info = CommandRegistry::info(command);
    if (!info.confirmation) {
        return std::nullopt;
    }
    return ConfirmationRequest{info.symbolName, info.confirmation->question.localized(),
                               info.confirmation->detail.localized()};
}

} // namespace kestrune
