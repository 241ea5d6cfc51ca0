/*
 * Turns preset entries, notices, tool counts and queries into the texts, marks and colours that
 * the gallery draws. A card is built in one pass: the document gives name, kind and key chips, the
 * product text feeds the subtitle, and the mark is resolved against the installed apps. The rest
 * are independent functions of their arguments that keep no state. Translated texts are fixed in
 * the language in force at the call, so they have to be made again when it changes.
 */
#include "VeskUI/Presets/PresetGalleryPresentation.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/AppIdentity.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetCategory.hpp"
#include "VeskRules/Presets/PresetDocument.hpp"
#include "VeskRules/Presets/PresetLibrary.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace kestrune {

namespace {

// A service preset is about the service unless it names several apps.
constexpr std::size_t presetProductAppLimit = 2;
// The names written out before "+N".
constexpr std::size_t presetProductNamedApps = 2;

// Multiplies the alpha the tone already has instead of replacing it, so a translucent tone fades
// further: alpha 0.5 with opacity 0.24 gives 0.12. The tone is a copy, so the theme keeps its own.
Tone presetTone(Tone tone, double opacity) {
    tone.alpha *= opacity;
    return tone;
}

// Key names win over the count, which becomes a single chip. With neither, the card gets no chips.
std::vector<std::string> presetKeyChipTexts(const PresetCardKeys& keys) {
    if (const auto* names = keys.names()) {
        return *names;
    }
    if (const auto count = keys.assignedCount()) {
        return {L10n::tr("%@ teclas", *count)};
    }
    return {};
}

} // namespace

std::string PresetCardSubtitle::productText(const PresetEntry& entry, const AppServices& services) {
    const PresetDocument& document = entry.document;
    // A service preset with no app or one app stops here. From two apps on, the apps' names say
    // more than the service and the list below is built.
    if (const auto service = PresetServices::matching(document);
        service && document.apps.size() < presetProductAppLimit) {
        return std::string(info(*service).sourceTitle);
    }
    std::vector<std::string> names;
    for (const AppReference& app : document.apps) {
        std::string name =
            services.installedAppName(app.bundleID)
                .value_or(entry.origin == PresetOrigin::factory ? document.appName(app, L10n::language())
                                                                : AppIdentity::nameOrID(app.bundleID));
        // Duplicates are found by the resolved name, not by the identifier, so two identifiers
        // shown under one name count once, also in the "+N" below. The order of the document is
        // kept.
        if (std::ranges::find(names, name) == names.end()) {
            names.push_back(std::move(name));
        }
    }
    if (names.empty()) {
        return L10n::tr("Qualquer app");
    }
    std::string text = names[0];
    if (names.size() > 1) {
        text += ", " + names[1];
    }
    // The first two names are already in the text, so the number is what remains: three distinct
    // names give "A, B +1", and two give "A, B" with no suffix.
    if (names.size() > presetProductNamedApps) {
        text += fmt::format(" +{}", names.size() - presetProductNamedApps);
    }
    return text;
}

std::string PresetCardSubtitle::subtitle(const PresetEntry& entry, std::string_view name,
                                         std::string_view productText) {
    // Both sides are folded so that differences in writing do not hide a match. This is a plain
    // prefix test with no word boundary: "Notesmith" also begins with "Notes".
    const bool namesTheProduct = text::folded(name).starts_with(text::folded(productText));
    // Tested before the category, because being of no use here matters more: such a preset never
    // shows its category title in the subtitle.
    if (!PresetLibrary::isUsableHere(entry.document)) {
        const std::string absent = L10n::tr("Não existe no Linux");
        return namesTheProduct ? absent : fmt::format("{} · {}", productText, absent);
    }
    if (namesTheProduct) {
        return title(entry.document.category);
    }
    return std::string(productText);
}

// Fills every candidate it can and leaves the choice to the drawing. For an app mark, the icon and
// the fallback service's logo may both be present; for the others only the logo is looked up. The
// monogram is copied in either case, as the last resort.
PresetMarkContent PresetMarkContent::resolve(const PresetDocument& document, const AppServices& services) {
    const PresetBadge badge = PresetBadge::resolve(document);
    PresetMarkContent content{.icon = std::nullopt, .logo = std::nullopt, .monogram = badge.monogram};
    if (const std::string* bundleID = badge.mark.bundleID()) {
        content.icon = services.iconForBundleID(*bundleID);
        content.logo = badge.serviceFallback;
    } else {
        content.logo = badge.mark.presetService();
    }
    return content;
}

PresetCardContent PresetCardContent::of(const PresetEntry& entry, const AppServices& services) {
    const PresetDocument& document = entry.document;
    PresetCardContent content;
    content.entryID = entry.id();
    content.name = document.nameIn(L10n::language());
    if (const auto kind = primaryKind(document)) {
        content.kindTag = text::upperCased(title(*kind));
    }
    content.keyChips = presetKeyChipTexts(cardKeys(document));
    // Reads content.name, so the name has to be set before this line; an empty one would defeat
    // the test for a repeated product name.
    content.subtitle =
        PresetCardSubtitle::subtitle(entry, content.name, PresetCardSubtitle::productText(entry, services));
    content.mark = PresetMarkContent::resolve(document, services);
    return content;
}

std::string PresetCardContent::accessibleName() const {
    std::string spoken = name + ", " + subtitle;
    // The tag was put in upper case for the eye and goes back to lower case for speech. The test
    // keeps a preset without a kind from leaving an empty item between commas.
    if (!kindTag.empty()) {
        spoken += ", " + text::lowerCased(kindTag);
    }
    for (const std::string& chip : keyChips) {
        spoken += ", " + chip;
    }
    return spoken;
}

std::vector<std::string> PresetNoticeText::lines(const PresetNotice& notice) {
    switch (notice.kind()) {
    case PresetNoticeKind::added: {
        // The pointer is set only when the notice holds an addition, which this case has just
        // established. The same holds for saving() under the saved case.
        const PresetNotice::Added& added = *notice.addition();
        std::vector<std::string> lines{L10n::tr("Adicionado: %@", added.name)};
        if (!added.schemes.empty()) {
            std::string joined;
            for (const std::string& scheme : added.schemes) {
                joined += (joined.empty() ? "" : ", ") + scheme;
            }
            lines.push_back(L10n::tr("Esquemas de cores: %@", joined));
        }
        if (added.skippedSchemes > 0) {
            lines.push_back(
                L10n::tr("%@ esquemas ficaram de fora: a lista está cheia", added.skippedSchemes));
        }
        return lines;
    }
    case PresetNoticeKind::kept:
        return {L10n::tr("Guardado entre os meus: %@", notice.name())};
    case PresetNoticeKind::saved: {
        std::vector<std::string> lines{L10n::tr("Salvo: %@", notice.name())};
        if (const std::size_t leftOut = notice.saving()->leftOut; leftOut > 0) {
            lines.push_back(L10n::tr("%@ teclas ficaram de fora (rotinas e pastas)", leftOut));
        }
        return lines;
    }
    case PresetNoticeKind::exported:
        return {L10n::tr("Exportado: %@", notice.name())};
    }
    return {};
}

PresetToolChipRow PresetToolChipRow::make(std::span<const PresetToolCount> tools,
                                          const std::optional<std::string>& selectedID, bool showsAll) {
    PresetToolChipRow row;
    const bool folds = tools.size() > foldedCount;
    // A list of exactly foldedCount tools does not fold and gets no command chip. With 15 tools
    // the folded row shows 12.
    const std::size_t shownCount = folds && !showsAll ? foldedCount : tools.size();
    for (std::size_t index = 0; index < shownCount; ++index) {
        row.shown.push_back(tools[index].tool);
    }
    // Looks only among the tools left out, so a selected tool already shown is not repeated. The
    // folded row can thus hold one chip more than foldedCount. An identifier found nowhere adds
    // nothing.
    if (selectedID && shownCount < tools.size()) {
        const auto rest = tools.subspan(shownCount);
        if (const auto found = std::ranges::find(rest, *selectedID, &PresetToolCount::id);
            found != rest.end()) {
            row.shown.push_back(found->tool);
        }
    }
    if (folds) {
        row.command = showsAll ? "Mostrar menos" : "Mostrar mais";
    }
    return row;
}

// The pointer changes only the background of a resting chip; a chip that is on or quiet looks the
// same under it.
PresetChipColours PresetChipColours::of(bool isOn, bool isQuiet, bool isHovering,
                                        const ResolvedTheme& theme) {
    if (isOn) {
        return {theme.text.primary, presetTone(theme.accent.accent, 0.24),
                presetTone(theme.accent.bright, 0.45)};
    }
    if (isQuiet) {
        return {theme.accent.bright, clearTone, clearTone};
    }
    return {theme.text.secondary, isHovering ? theme.overlays.fillHover : theme.overlays.fill,
            theme.overlays.hairline};
}

PresetCardColours PresetCardColours::of(bool isHovering, const ResolvedTheme& theme) {
    if (isHovering) {
        return {theme.overlays.fillHover, presetTone(theme.accent.bright, 0.5)};
    }
    // cardFill serves as an opacity here, multiplied into the surface's alpha, and not as a tone
    // like the other overlays.
    return {presetTone(theme.surfaces.surface, theme.overlays.cardFill), theme.overlays.stroke};
}

// A query without an origin does not count as the own presets, and a single filter or typed
// character is enough to make this false.
bool PresetGalleryState::hasNoOwnPresetsYet(const PresetQuery& query) {
    return query.origin == PresetOrigin::mine && query.text.empty() && !query.category && !query.toolID &&
           !query.contentKind && !query.context;
}

// Starts from a fresh query instead of emptying the old one, so whatever is not named here returns
// to its default.
PresetQuery PresetGalleryState::clearedFilters(const PresetQuery& query) {
    return PresetQuery{.origin = query.origin.value_or(PresetOrigin::factory)};
}

// Compares the two totals only: 17 of 17 gives no count, 5 of 17 gives 5, and 0 of 17 gives 0, not
// an absent value.
std::optional<std::size_t> PresetGalleryState::resultCount(std::size_t shown, std::size_t originTotal) {
    return shown == originTotal ? std::nullopt : std::optional(shown);
}

std::string PresetGalleryState::resultCountText(std::size_t count) {
    return count == 1 ? L10n::tr("1 preset") : L10n::tr("%@ presets", count);
}

std::string PresetGalleryState::originTitle(PresetOrigin origin, std::size_t total) {
    return fmt::format("{}  {}", L10n::tr(origin == PresetOrigin::mine ? "Meus" : "Pré-instalados"), total);
}

} // namespace kestrune
