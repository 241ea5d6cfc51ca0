/*
 * Renders the appearance card from the stored configuration and renders it whole again whenever
 * that configuration changes. The controls hold no state of their own: a press builds a complete
 * appearance and hands it to the settings, and the observer then makes a new card showing the
 * result. Handlers that change one part start from the appearance stored at the time of the press,
 * not from the one the card was drawn with.
 */
#include "VeskUI/Settings/Views/SettingsAppearanceSection.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/AppearanceEditing.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/ChoiceBar.hpp"
#include "VeskUI/Design/Views/ChoiceItem.hpp"
#include "VeskUI/Design/Views/ColorSwatch.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/RowDivider.hpp"
#include "VeskUI/Design/Views/SectionCard.hpp"
#include "VeskUI/Design/Views/SectionRow.hpp"
#include "VeskUI/Design/Views/StatusLamp.hpp"
#include "VeskUI/Design/Views/SwatchRow.hpp"
#include "VeskUI/Keyboard/Views/LookKeycap.hpp"
#include "VeskUI/Settings/SettingsAppearanceContent.hpp"
#include "VeskUI/Settings/SettingsStore.hpp"
#include "VeskUI/Settings/SettingsTexts.hpp"
#include "VeskUI/Settings/Views/SettingsCardPieces.hpp"
#include "VeskUI/Settings/Views/SettingsControls.hpp"

#include <QGridLayout>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr double appearanceLookUnit = 13;
constexpr int appearanceAccentDot = 10;

QString appearanceText(SettingsText text) {
    return qTranslated(rawValue(text));
}

// The look's keyboard with its accent on a dot over the top trailing corner.
QWidget* appearanceLookPicture(const AppearancePreset& preset) {
    auto* picture = new QWidget;
    auto* miniature = new KeyboardLookMiniature(preset.settings.keyboard, {"Esc", "F1", "F2", "F3"},
                                                appearanceLookUnit, false, picture);
    const QSize drawn = miniature->sizeHint();
    // Half the dot sticks out, which centres it on the miniature's corner. For a miniature of 100
    // by 40 the overhang is 5: the miniature starts at y 5, the dot covers x 95 to 105 and y 0 to
    // 10, its centre is at (100, 5), and the picture measures 105 by 45.
    const int overhang = appearanceAccentDot / 2;
    miniature->setGeometry(0, overhang, drawn.width(), drawn.height());
    // A look without an accent of its own shows the desktop's.
    const RGBColor accent = preset.settings.accent.value_or(ColorSwatch::desktopAccent());
    auto* dot = new StatusLamp(Tone::of(accent), appearanceAccentDot, false, picture);
    dot->setGeometry(drawn.width() - overhang, 0, appearanceAccentDot, appearanceAccentDot);
    // The children are placed by hand and no layout measures them, so the picture has to state its
    // size itself.
    picture->setFixedSize(drawn.width() + overhang, drawn.height() + overhang);
    return picture;
}

// Each item is identified by the raw value of its mode. The bar hands that string back when
// picked, and render's callback turns it into the mode with fromRaw.
std::vector<ChoiceItem> appearanceModeItems() {
    // The desktop's own mode is the system's, not a Mac's.
    return {
        {std::string(rawValue(AppearanceMode::system)),
         {ChoiceItem::Mark::Kind::symbol, "laptopcomputer"},
         L10n::tr("Sistema")},
        {std::string(rawValue(AppearanceMode::light)),
         {ChoiceItem::Mark::Kind::symbol, "sun.max.fill"},
         L10n::tr(rawValue(SettingsText::light))},
        {std::string(rawValue(AppearanceMode::dark)),
         {ChoiceItem::Mark::Kind::symbol, "moon.fill"},
         L10n::tr(rawValue(SettingsText::dark))},
    };
}

} // namespace

SettingsAppearanceSection::SettingsAppearanceSection(SettingsStore& settings, QWidget* parent)
    : SettingsCardHost(parent)
    , settings_(settings) {
    // Rendered directly so that the card and the controls behind the accessors exist once the
    // constructor ends; the observer serves later changes.
    render();
    subscriptions_.push_back(settings_.configuration().observe([this](const Configuration&) { render(); }));
}

// Replaces the controls as well as the card, so pointers got from the accessors before a render
// belong to the old card and must not be kept.
void SettingsAppearanceSection::render() {
    const AppearanceSettings appearance = settings_.configuration().value().appearance;
    // Only forgets the old tiles. They belong to the previous card, which showCard disposes of.
    tiles_.clear();
    auto* card = new SectionCard(appearanceText(SettingsText::appearance), std::nullopt);
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);

    column->addWidget(settingsLabel(appearanceText(SettingsText::readyLooks)));
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    // The selected look is recognised by its address, and each tile's handler keeps a reference to
    // its preset. Both need all() to hand out the same lasting objects on every call. With no
    // match, no tile is selected.
    const AppearancePreset* selected = AppearanceEditing::selectedPreset(appearance, AppearancePreset::all());
    for (const AppearancePreset& preset : AppearancePreset::all()) {
        auto* tile = new SettingsChoiceTile(qTranslated(preset.sourceName), &preset == selected,
                                            appearanceLookPicture(preset));
        connect(tile, &QAbstractButton::clicked, this,
                [this, &preset] { settings_.setAppearance(preset.settings); });
        // Two tiles to a row: index 3 goes to row 1, column 1. The index is read before the tile
        // is added to the list.
        const int index = static_cast<int>(tiles_.size());
        grid->addWidget(tile, index / 2, index % 2);
        tiles_.push_back(tile);
    }
    column->addLayout(grid);

    const QString modeTitle = appearanceText(SettingsText::mode);
    column->addWidget(settingsLabel(modeTitle));
    mode_ = new ChoiceBar(appearanceModeItems(), std::string(rawValue(appearance.mode)), modeTitle,
                          [this](const std::string& value) {
                              // Read again at the press, so that the accent and glow stored by
                              // then are kept and only the mode changes.
                              AppearanceSettings changed = settings_.configuration().value().appearance;
                              // A string that names no mode leaves the stored mode as it is.
                              changed.mode = fromRaw<AppearanceMode>(value).value_or(changed.mode);
                              settings_.setAppearance(changed);
                          });
    column->addWidget(mode_);

    const QString accentTitle = appearanceText(SettingsText::accentColor);
    column->addWidget(settingsLabel(accentTitle));
    // The well for another colour starts at the stored accent, or at the desktop's when none is
    // stored. A swatch and a picked colour take the same path through withAccent.
    accents_ = settingsSwatchRow(
        SettingsAppearanceChoices::accents(appearance),
        appearance.accent.value_or(ColorSwatch::desktopAccent()),
        [this](const SettingsSwatch& swatch) {
            settings_.setAppearance(SettingsAppearanceChoices::withAccent(
                settings_.configuration().value().appearance, swatch.color));
        },
        [this](RGBColor picked) {
            settings_.setAppearance(
                SettingsAppearanceChoices::withAccent(settings_.configuration().value().appearance, picked));
        },
        true, accentTitle);
    column->addWidget(accents_);
    card->addRow(block);
    card->addRow(new RowDivider);

    const QString glowTitle = appearanceText(SettingsText::neonGlow);
    glow_ = settingsSwitch(glowTitle, appearance.glow, [this](bool on) {
        AppearanceSettings changed = settings_.configuration().value().appearance;
        changed.glow = on;
        settings_.setAppearance(changed);
    });
    card->addRow(
        new SectionRow("sparkles", Palette::accentBright(), glowTitle, std::nullopt, std::nullopt, glow_));
    // Comes last, so that the old card stays in place until the new one is complete.
    showCard(card);
}

} // namespace kestrune

#include "moc_SettingsAppearanceSection.cpp"
