/*
 * Maps a chip's kind to a badge, translating at the time of the call, so a badge built earlier
 * keeps its wording after a language change.
 */
#include "VeskUI/Design/OriginBadge.hpp"

#include "VeskRules/L10n.hpp"

namespace kestrune {

OriginBadge originBadge(const FunctionOriginChip& chip) {
    switch (chip.kind()) {
    case FunctionOriginChip::Kind::app:
        return {chip.name(), "macwindow", true};
    case FunctionOriginChip::Kind::pinned:
        return {L10n::tr("Fixado: %@", chip.name()), "pin.fill", true};
    case FunctionOriginChip::Kind::global:
        break;
    }
    return {L10n::tr("Todos"), "globe", false};
}

} // namespace kestrune
