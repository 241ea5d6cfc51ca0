/*
 * Answers each request by calling its completion before the call returns, so a caller must be
 * ready for the failure to arrive synchronously. The command or address is ignored.
 */
#include "VeskEngine/NotImplementedSystemCommander.hpp"

namespace kestrune {

namespace {

ActionResult systemCommandNotAvailable() {
    return std::unexpected(ActionError(ActionFailure::notAvailable()));
}

} // namespace

void NotImplementedSystemCommander::perform(SystemCommand, ActionCompletion done) {
    done(systemCommandNotAvailable());
}

void NotImplementedSystemCommander::openURL(std::string, ActionCompletion done) {
    done(systemCommandNotAvailable());
}

} // namespace kestrune
