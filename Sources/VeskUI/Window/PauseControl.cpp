/*
 * Works out what the pause switch shows for one status: summary and phrase describe the status as
 * it is, while help and symbol describe the click that would reverse it.
 */
#include "VeskUI/Window/PauseControl.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Services/StatusPresentation.hpp"

namespace kestrune {

namespace {

// Flips its own copy, so the caller's status stays unchanged.
AppStatus inverted(AppStatus status) {
    status.isPaused = !status.isPaused;
    return status;
}

} // namespace

PauseControl::PauseControl(const AppStatus& status)
    : summary(StatusPresentation(status).summary)
    , isPaused(status.isPaused)
    , phrase(StatusPresentation(status).phrase)
    , help(L10n::tr(status.isPaused ? "Retomar o Kestrune" : "Pausar o Kestrune"))
    , actionSymbolName(status.isPaused ? "play.fill" : "pause.fill")
    , otherStatus(inverted(status)) {}

} // namespace kestrune
