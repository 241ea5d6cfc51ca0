/*
 * Turns a review place and a line count into sentences in the language in force, choosing the
 * template by the kind of place and filling it through L10n::tr.
 */
#include "VeskUI/Settings/ImportReviewText.hpp"

#include "VeskRules/KeyControl.hpp"
#include "VeskRules/L10n.hpp"

namespace kestrune {

std::string ImportReviewText::placeLabel(const ConfigurationReviewPlace& place) {
    switch (place.kind()) {
    case ConfigurationReviewPlace::Kind::key:
        // The control's label is itself a translation key, looked up before it fills the second
        // placeholder. The control must be present for this kind, as it is dereferenced unchecked.
        return L10n::tr("%@ · %@", place.label(), L10n::tr(label(*place.control())));
    case ConfigurationReviewPlace::Kind::knob:
        return L10n::tr("%@ · %@", place.label(), L10n::tr("Knob"));
    case ConfigurationReviewPlace::Kind::step:
        return L10n::tr("Rotina “%@” · passo %@", place.label(),
                        std::to_string(place.position().value_or(0)));
    }
    return place.label();
}

std::string ImportReviewText::countLine(std::size_t lines) {
    return L10n::tr("%@ itens abrem, digitam ou executam algo", std::to_string(lines));
}

} // namespace kestrune
