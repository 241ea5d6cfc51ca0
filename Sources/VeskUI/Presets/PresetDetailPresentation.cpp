/*
 * Turns presets and the state of the detail view into plain values to draw: which bar is shown,
 * the buttons of each bar, the conflict message, and the rows that describe a preset's content.
 * PresetDetailBar keeps the flags and picks one bar from them, and PresetDetailButtons gives the
 * buttons for it, each tagged with a role that says what a press means. The content rows are built
 * from the document together with key rows the caller has prepared. Texts a preset brings for its
 * keys go through TextSafety before they are shown.
 */
#include "VeskUI/Presets/PresetDetailPresentation.hpp"

#include "VeskRules/AppIdentity.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetDocument.hpp"
#include "VeskRules/Presets/PresetRisk.hpp"
#include "VeskRules/Safety/TextSafety.hpp"
#include "VeskUI/Design/Palette.hpp"

#include <algorithm>
#include <array>

namespace kestrune {

namespace {

using BarRole = PresetBarButton::Role;

constexpr PresetBarButton presetBarCancel{BarRole::cancel, "xmark", "Cancelar", 34};

// In the order of the kinds' declaration.
constexpr std::array<PresetExportItemLook, 6> presetExportItemLooks{{
    {"keyboard", "Digita texto"},
    {"globe", "Abre algo"},
    {"square.2.layers.3d", "Executa algo"},
    {"folder", "Abre algo"},
    {"person", "Autor"},
    {"app.dashed", "Abre algo"},
}};

} // namespace

PresetExportChoice PresetExportChoice::of(const PresetDocument& document) {
    return {PresetExportManifest::of(document, true), !PresetRiskSummary::of(document).isEmpty()};
}

PresetDetailBar::PresetDetailBar(std::string entryID)
    : entryID_(std::move(entryID)) {}

// Several flags may be set at once, so the order of the tests decides. A pending conflict choice
// wins over the export question, that over the delete confirmation, and that over editing. An edit
// under way comes back once the others are cleared.
PresetDetailBar::Shown PresetDetailBar::shown(bool hasChoice) const {
    if (hasChoice) {
        return Shown::choice;
    }
    if (isAskingExport_) {
        return Shown::exportChoice;
    }
    if (isConfirmingDelete_) {
        return Shown::deleteConfirmation;
    }
    return isEditing_ ? Shown::editing : Shown::main;
}

// Returns true when there is nothing to ask, so the caller can export right away. Otherwise it
// returns false and shown() turns to the export question.
bool PresetDetailBar::startExport(const PresetExportChoice& choice) {
    isAskingExport_ = choice.asks();
    return !isAskingExport_;
}

// Being told of the same entry again leaves an edit under way alone; only a different entry ends
// it.
void PresetDetailBar::showEntry(std::string entryID) {
    if (entryID != entryID_) {
        entryID_ = std::move(entryID);
        isEditing_ = false;
    }
}

// A factory preset can be duplicated but not edited or removed; any other origin gets those two
// instead. Both can be exported.
std::vector<PresetBarButton> PresetDetailButtons::main(PresetOrigin origin) {
    const PresetBarButton exportFile{BarRole::exportFile, "square.and.arrow.up", "Exportar", 34};
    if (origin == PresetOrigin::factory) {
        return {{BarRole::duplicate, "plus.square.on.square", "Duplicar para os meus", 34}, exportFile};
    }
    return {{BarRole::edit, "pencil", "Editar nome e categoria", 34},
            {BarRole::remove, "trash", "Excluir", 34, false, &Palette::danger},
            exportFile};
}

// When there is no version without risky actions to offer, one plain button stands for the whole
// export, with the same role as "Exportar tudo".
std::vector<PresetBarButton> PresetDetailButtons::exportChoice(const PresetExportChoice& choice) {
    if (!choice.offersWithoutRiskyActions) {
        return {presetBarCancel, {BarRole::exportEverything, "square.and.arrow.up", "Exportar", 40, true}};
    }
    return {
        presetBarCancel,
        {BarRole::exportEverything, "square.and.arrow.up", "Exportar tudo", 34, false, &Palette::warning},
        {BarRole::exportWithoutRiskyActions, "checkmark.shield", "Exportar sem as ações de risco", 40, true}};
}

std::vector<PresetBarButton> PresetDetailButtons::conflictChoice() {
    return {presetBarCancel,
            {BarRole::replaceProfiles, "arrow.triangle.2.circlepath", "Substituir o perfil", 34, false,
             &Palette::warning},
            {BarRole::keepBoth, "plus.square.on.square", "Criar com outro nome", 40, true}};
}

// The role differs from the trash button's in main(), so the first press can be told from the one
// that confirms.
std::vector<PresetBarButton> PresetDetailButtons::deleteConfirmation() {
    return {presetBarCancel, {BarRole::removeForGood, "trash", "Excluir de vez", 40, true}};
}

std::vector<PresetBarButton> PresetDetailButtons::editing() {
    return {presetBarCancel, {BarRole::save, "checkmark", "Salvar", 40, true}};
}

// Joins the apps of all conflicts into one list, in the order given: conflicts over A and B, then
// C, read "A, B, C". An app without an installed name falls back to AppIdentity::nameOrID.
std::string presetConflictMessage(const PendingPresetChoice& choice, const InstalledAppName& installedName) {
    std::string names;
    for (const PresetConflict& conflict : choice.conflicts) {
        for (const AppReference& app : conflict.apps) {
            names += (names.empty() ? "" : ", ") +
                     installedName(app.bundleID).value_or(AppIdentity::nameOrID(app.bundleID));
        }
    }
    return L10n::tr("Já existe um perfil para %@", names);
}

PresetContentPresentation PresetContentPresentation::of(const PresetDocument& document,
                                                        std::span<const PresetKeyRow> rows) {
    PresetContentPresentation shown;
    const AppLanguage language = L10n::language();
    // The given rows count only if the document has keys or a knob. Without either, it is lights
    // only if it brings key colours or schemes; an empty document is not.
    if (!document.keys.empty() || document.knob) {
        for (const PresetKeyRow& row : rows) {
            // Each line is one line: a typed text's line breaks and hidden characters show as marks.
            KeyRow key{.control = row.control,
                       .cap = L10n::tr(label(row.control)),
                       .symbolName = row.symbolName,
                       .isRisky = needsReview(row.risk),
                       .firstLine = TextSafety::visibleForm(row.functionTitle.value_or(row.actionText)),
                       .authorLabel = row.authorLabel.transform(TextSafety::visibleForm)};
            if (const auto color = document.keyColors.find(row.control); color != document.keyColors.end()) {
                key.color = color->second;
            }
            // The action moves to the second line only when a title has taken the first. With
            // title "Copiar" and action "Cmd C" both lines show; without the title, "Cmd C" is the
            // first line and there is no second.
            if (row.functionTitle && !row.actionText.empty()) {
                key.secondLine = TextSafety::visibleForm(row.actionText);
            }
            shown.keys.push_back(std::move(key));
        }
    } else {
        shown.isLightsOnly = !document.keyColors.empty() || !document.lightSchemes.empty();
    }
    if (document.knob) {
        KnobRow knob;
        for (const PresetKnobMode& mode : document.knob->modes) {
            knob.titles += (knob.titles.empty() ? "" : " · ") + mode.function.title();
        }
        const PresetRiskSummary risk = PresetRiskSummary::of(document);
        // A place held as an index is taken as one of the knob's modes, so a risky key alone does
        // not mark the knob.
        knob.isRisky = std::ranges::any_of(risk.items, [](const PresetRiskItem& item) {
            return std::holds_alternative<std::size_t>(item.place);
        });
        shown.knob = std::move(knob);
    }
    // Outside the branches above, so schemes are listed for presets with keys as well as for
    // lights only ones.
    for (const PresetLightScheme& scheme : document.lightSchemes) {
        shown.schemeNames.push_back(document.schemeName(scheme, language));
    }
    return shown;
}

std::string PresetExportItemLook::shownText(const PresetExportItem& item) {
    return item.kind == PresetExportItemKind::appBundleID ? AppIdentity::nameOrID(item.text) : item.text;
}

// The kind's value is the index into the table. The assertion catches a kind added without a look,
// but not entries in the wrong order. The reference stays valid, as the table is static.
const PresetExportItemLook& PresetExportItemLook::of(PresetExportItemKind kind) {
    static_assert(presetExportItemLooks.size() == enumCount<PresetExportItemKind>);
    return presetExportItemLooks.at(static_cast<std::size_t>(kind));
}

} // namespace kestrune
