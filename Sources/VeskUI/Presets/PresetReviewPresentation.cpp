/*
 * Words the review of a preset before it is added or kept: the introduction, the risk count, the
 * ignored items and the buttons, along with the looks of risks and the notes on target apps. The
 * purpose of the review picks between two sets of texts, and its risk decides how many buttons
 * there are and which one stands out. Everything is translated at the call except the risk looks,
 * whose source words are translated when spoken.
 */
#include "VeskUI/Presets/PresetReviewPresentation.hpp"

#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"

#include <algorithm>
#include <array>

namespace kestrune {

namespace {

// In the order of the risks' declaration. Opening something is as harmless here as being safe: both
// only show what opens.
const std::array<PresetRiskLook, 7> presetRiskLooks{{
    {"arrow.up.forward.app", &Palette::accent, "Abre algo"},
    {"arrow.up.forward.app", &Palette::accent, "Abre algo"},
    {"keyboard", &Palette::warning, "Digita texto"},
    {"paperplane", &Palette::warning, "Envia o texto selecionado"},
    {"gearshape", &Palette::warning, "Muda o computador"},
    {"terminal", &Palette::warning, "Executa algo"},
    {"nosign", &Palette::textTertiary, "Recusado"},
}};

} // namespace

const PresetRiskLook& PresetRiskLook::of(ActionRisk risk) {
    // The risk's numeric value is the index into the table. This check catches a risk added
    // without a row, but not a change of order, so the rows have to be moved together with the
    // declaration.
    static_assert(presetRiskLooks.size() == enumCount<ActionRisk>);
    return presetRiskLooks.at(static_cast<std::size_t>(risk));
}

std::string PresetRiskLook::spokenKind() const {
    return L10n::tr(kindName);
}

std::string PresetTargetText::declaredNameWarning(const PresetTargetApp& target) {
    return L10n::tr("O arquivo diz “%@”", target.declaredName);
}

// A verified app needs no note, whatever else is known of it. Otherwise an app that could be
// installed here is told apart from one that has no Linux edition.
std::optional<std::string> PresetTargetText::absenceNote(const PresetTargetApp& target) {
    if (target.isVerified()) {
        return std::nullopt;
    }
    return L10n::tr(target.existsOnLinux() ? "Não instalado" : "Não existe no Linux");
}

std::string PresetTargetText::spoken(const PresetTargetApp& target) {
    std::string spoken = target.shownName();
    if (const auto note = absenceNote(target)) {
        spoken += ", " + *note;
    }
    if (target.nameDiffers()) {
        spoken += ", " + declaredNameWarning(target);
    }
    return spoken;
}

std::string PresetDetailText::spokenCharacters(const PresetRiskDetail& detail) {
    return L10n::tr("%@ caracteres", detail.characterCount);
}

std::string PresetDetailText::spokenLineBreaks(const PresetRiskDetail& detail) {
    return L10n::tr("%@ quebras de linha", detail.lineBreakCount);
}

PresetReviewPresentation PresetReviewPresentation::of(const PendingPresetReview& review) {
    using Role = PresetReviewButton::Role;
    // Keeping speaks of the file by its name, adding speaks of the preset by its own. The same
    // flag picks the button labels below.
    const bool keeping = review.purpose.kind() == PendingPresetReview::Purpose::Kind::keeping;
    PresetReviewPresentation shown;
    shown.intro = keeping ? L10n::tr("O arquivo “%@” faz isto quando você aperta as teclas:",
                                     review.fileName().value_or(""))
                          : L10n::tr("O preset “%@” faz isto quando você aperta as teclas:",
                                     review.document().nameIn(L10n::language()));
    if (!review.content.lines.empty()) {
        shown.riskCount = L10n::tr("%@ teclas abrem, digitam ou executam algo", review.content.lines.size());
    }
    if (const std::span<const std::string> items = review.ignoredItems(); !items.empty()) {
        IgnoredItems ignored{
            .heading = L10n::tr("%@ itens do arquivo não foram entendidos e serão ignorados.", items.size())};
        const std::size_t listed = std::min(items.size(), listedIgnoredItems);
        ignored.listed.assign(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(listed));
        // The remainder is stated only when the list was cut, so the listed items and this number
        // add up to the total in the heading.
        if (items.size() > listed) {
            ignored.more = L10n::tr("+ %@ itens", items.size() - listed);
        }
        shown.ignored = std::move(ignored);
    }
    // Picks the source text first and translates only that one.
    const auto label = [keeping](std::string_view keep, std::string_view add) {
        return L10n::tr(keeping ? keep : add);
    };
    shown.buttons.push_back({Role::cancel, "xmark", L10n::tr("Cancelar"), 38});
    const std::string everything = label("Guardar tudo", "Adicionar tudo");
    // Without risk there is one way to confirm, and it is the large, prominent button. With risk,
    // confirming everything shrinks to the size of Cancel and carries a warning symbol, while the
    // prominent place at the end goes to the choice that leaves the risky actions out.
    if (review.risk().isEmpty()) {
        shown.buttons.push_back({Role::confirmEverything, "checkmark", everything, 44, true});
    } else {
        shown.buttons.push_back(
            {Role::confirmEverything, "exclamationmark.triangle", everything, 38, false, true});
        shown.buttons.push_back({Role::confirmWithoutRiskyActions, "checkmark.shield",
                                 label("Guardar sem as ações de risco", "Adicionar sem as ações de risco"),
                                 44, true});
    }
    return shown;
}

} // namespace kestrune
