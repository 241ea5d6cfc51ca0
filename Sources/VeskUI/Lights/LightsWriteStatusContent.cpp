/*
 * Maps each write status to the symbol, text and colour the header draws, and holds no state of
 * its own.
 */
#include "VeskUI/Lights/LightsWriteStatusContent.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"

namespace kestrune {

LightsWriteStatusContent LightsWriteStatusContent::of(const LightsWriteStatus& status) {
    using enum Shows;
    switch (status.kind()) {
    case LightsWriteStatusKind::idle:
        // The default members already mean an empty header: nothing shown, no symbol, empty text
        // and no tone.
        return {};
    case LightsWriteStatusKind::writing:
        // The tone is the palette function itself, not its result, so the colour is worked out
        // when the caller invokes it.
        return {spinner, std::nullopt, L10n::tr("Gravando…"), Palette::textSecondary};
    case LightsWriteStatusKind::saved:
        return {symbol, "checkmark.circle.fill", L10n::tr("Gravado"), Palette::positive};
    case LightsWriteStatusKind::asleep:
        return {symbol, "moon.zzz.fill", L10n::tr("Teclado dormindo — acorde-o"), Palette::caution};
    case LightsWriteStatusKind::offline:
        return {symbol, "antenna.radiowaves.left.and.right.slash", L10n::tr("Sem conexão"), Palette::caution};
    case LightsWriteStatusKind::needsWrite:
        return {button, "arrow.down.to.line", L10n::tr("Gravar no teclado"), nullptr};
    case LightsWriteStatusKind::unsupported:
        return {symbol, "info.circle", L10n::tr("Esta versão não grava cores"), Palette::textSecondary};
    case LightsWriteStatusKind::failed:
        // A failure leaves the switch for the return below, which passes its sentence on without
        // L10n::tr.
        break;
    }
    return {symbol, "exclamationmark.triangle.fill", status.message(), Palette::caution};
}

} // namespace kestrune
