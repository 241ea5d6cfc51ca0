/*
 * Reduces the lights snapshot and the reading flag to one of four panel states, then gives that
 * state its symbol and words.
 */
#include "VeskUI/Lights/LightsScreenState.hpp"

#include "VeskRules/L10n.hpp"

namespace kestrune {

LightsScreenState LightsScreenState::of(const std::optional<KeyboardLightsState>& snapshot, bool isLoading) {
    // The reading flag is not consulted here: before the first result the panel shows loading even
    // if no read has begun.
    if (!snapshot) {
        return loading();
    }
    switch (snapshot->status.kind()) {
    case LightsStatusKind::connected:
        return ready();
    case LightsStatusKind::unavailable:
        // A read in progress hides the old problem, so a retry shows the loading view instead of
        // the previous message.
        return isLoading ? loading() : unavailable();
    case LightsStatusKind::failed:
        return isLoading ? loading() : failed(*snapshot->status.failureMessage());
    }
    return loading();
}

const std::string* LightsScreenState::failureMessage() const {
    const auto* failed = std::get_if<Failed>(&case_);
    // The pointer leads into this state's own message, so it must not outlive the state.
    return failed != nullptr ? &failed->message : nullptr;
}

LightsStatePresentation LightsStatePresentation::of(const LightsScreenState& state) {
    switch (state.kind()) {
    case LightsScreenStateKind::failed:
        // The dereference holds because the failed kind is the one case in which failureMessage()
        // is not null.
        return {"exclamationmark.triangle", L10n::tr("Não consegui falar com as luzes do teclado"),
                *state.failureMessage(), true};
    case LightsScreenStateKind::unavailable:
        return {"moon.zzz", L10n::tr("Teclado desconectado ou dormindo"),
                L10n::tr("Aperte uma tecla do R38 e leia de novo. As luzes só mudam com o teclado ligado ao "
                         "receptor."),
                true};
    case LightsScreenStateKind::loading:
    case LightsScreenStateKind::ready:
        break;
    }
    // A ready state also ends here and gets the loading words, so callers should ask for a
    // presentation only when the sections are not shown.
    return {std::nullopt, L10n::tr("Lendo as luzes do teclado…"), std::nullopt, false};
}

} // namespace kestrune
