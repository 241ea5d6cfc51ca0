/*
 * Lays out a card with a large drawing of the keyboard's look, a grid of ready-made sets and a row
 * of swatches for each keyboard part. A click takes the appearance the configuration holds at that
 * moment, derives a changed one from it and stores it whole. The observer then compares the new
 * appearance with the one last drawn and rebuilds the card if they differ. Selection marks are
 * therefore not moved by the click handlers here but come out of the next render.
 */
#include "VeskUI/Settings/Views/SettingsKeyboardColorsSection.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/SectionCard.hpp"
#include "VeskUI/Design/Views/SwatchRow.hpp"
#include "VeskUI/Keyboard/Views/LookKeycap.hpp"
#include "VeskUI/Settings/SettingsAppearanceContent.hpp"
#include "VeskUI/Settings/SettingsStore.hpp"
#include "VeskUI/Settings/SettingsTexts.hpp"
#include "VeskUI/Settings/Views/SettingsCardPieces.hpp"
#include "VeskUI/Settings/Views/SettingsControls.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kestrune {

namespace {

// Key sizes of the two kinds of drawing: the large preview, and the small pictures inside the
// tiles.
constexpr double keyboardColorsPreviewUnit = 40;
constexpr double keyboardColorsSetUnit = 11;

struct KeyboardPartLabel {
    SettingsText title;
    std::string_view symbolName;
};

// Indexed by the numeric value of KeyboardPart, so the order here must match that enum. The size
// follows the enum by itself but the entries do not: a part added without one would still compile
// and get a value-initialised title and an empty symbol name.
constexpr std::array<KeyboardPartLabel, enumCount<KeyboardPart>> keyboardPartLabels{{
    {SettingsText::body, "rectangle.inset.filled"},
    {SettingsText::keycaps, "square.fill"},
    {SettingsText::legends, "textformat"},
    {SettingsText::backlight, "light.max"},
}};

// Five empty legends give the small drawing as many as the preview has, but with nothing written
// on them.
QWidget* keyboardSetPicture(const KeyboardLook& look) {
    return new KeyboardLookMiniature(look, {"", "", "", "", ""}, keyboardColorsSetUnit, false);
}

QString keyboardPartTitle(KeyboardPart part) {
    return qTranslated(rawValue(keyboardPartLabels[static_cast<std::size_t>(part)].title));
}

// Returned without a parent; the layout it is added to gives it one once that layout belongs to a
// widget.
QWidget* keyboardPartLabel(KeyboardPart part) {
    const KeyboardPartLabel& label = keyboardPartLabels[static_cast<std::size_t>(part)];
    const Theme::TextStyle style{Theme::Typography::caption.size, Theme::FontWeight::semibold};
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(new SymbolMark(std::string(label.symbolName), style.size, &Palette::textSecondary));
    row->addWidget(themedLabel(keyboardPartTitle(part), style, &Palette::textSecondary, holder));
    // The stretch takes the spare width, which keeps the symbol and the text together at the start
    // of the row.
    row->addStretch(1);
    return holder;
}

} // namespace

SettingsKeyboardColorsSection::SettingsKeyboardColorsSection(SettingsStore& settings, QWidget* parent)
    : SettingsCardHost(parent)
    , settings_(settings) {
    render();
    // The comparison sits here because render itself rebuilds without asking. A change to some
    // other part of the configuration leaves the card and its controls alone.
    subscriptions_.push_back(settings_.configuration().observe([this](const Configuration& configuration) {
        // The drawing and the marks change only with the appearance.
        if (card() == nullptr || configuration.appearance != shown_) {
            render();
        }
    }));
}

// Replaces the whole appearance, so callers must start from the current one. Starting from the
// copy made when the card was drawn could undo a change stored since.
void SettingsKeyboardColorsSection::store(const AppearanceSettings& appearance) {
    settings_.setAppearance(appearance);
}

void SettingsKeyboardColorsSection::render() {
    const AppearanceSettings appearance = settings_.configuration().value().appearance;
    shown_ = appearance;
    // The list is refilled below with the new card's tiles; without this it would also keep those
    // of the card before.
    tiles_.clear();
    auto* card = new SectionCard(qTranslated(rawValue(SettingsText::keyboardColors)), std::nullopt);
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);

    auto* preview = new KeyboardLookMiniature(appearance.keyboard, {"Esc", "F1", "F2", "F3", "F4"},
                                              keyboardColorsPreviewUnit, true);
    column->addSpacing(8);
    column->addWidget(preview, 0, Qt::AlignHCenter);
    column->addSpacing(8);

    column->addWidget(settingsLabel(qTranslated(rawValue(SettingsText::readySets))));
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    // The selected set is recognised by its address and not by its colours. This, and the click
    // handlers that keep a reference to a set after the loop, rely on presets() handing out the
    // same lasting objects at each call. A null pointer marks no set as selected.
    const KeyboardLook::Preset* selected = SettingsAppearanceChoices::selectedSet(appearance);
    for (const KeyboardLook::Preset& set : KeyboardLook::presets()) {
        auto* tile = new SettingsChoiceTile(qTranslated(set.sourceName), &set == selected,
                                            keyboardSetPicture(set.look));
        connect(tile, &QAbstractButton::clicked, this, [this, &set] {
            store(SettingsAppearanceChoices::withSet(settings_.configuration().value().appearance, set.look));
        });
        tiles_.push_back(tile);
    }
    // This tile is no preset: its mark comes from the appearance's own flag, and its picture from
    // a fixed sample.
    auto* following = new SettingsChoiceTile(
        qTranslated(rawValue(SettingsText::sameAsKeyboard)), appearance.keyboardFollowsLights,
        keyboardSetPicture(SettingsAppearanceChoices::followingLightsSample()));
    following->setToolTip(plainToolTip(qTranslated(rawValue(SettingsText::followsLightsHelp))));
    connect(following, &QAbstractButton::clicked, this, [this] {
        store(SettingsAppearanceChoices::followingLights(settings_.configuration().value().appearance));
    });
    tiles_.push_back(following);
    // Four tiles to a row, in the order they were added: index 5 lands in the second row, second
    // column.
    for (std::size_t index = 0; index < tiles_.size(); ++index) {
        grid->addWidget(tiles_[index], static_cast<int>(index / 4), static_cast<int>(index % 4));
    }
    // Equal stretch shares the spare width evenly among the four columns, and a column left empty
    // in the last row keeps its share.
    for (int gridColumn = 0; gridColumn < 4; ++gridColumn) {
        grid->setColumnStretch(gridColumn, 1);
    }
    column->addLayout(grid);

    for (KeyboardPart part : allCases<KeyboardPart>()) {
        auto* group = new QVBoxLayout;
        group->setSpacing(8);
        group->addWidget(keyboardPartLabel(part));
        // An absent backlight shows the plain fill, as it lies on the card, in the well.
        const Tone fill = Palette::fill();
        // The fill is made opaque and mixed into the surface by its former alpha, which gives a
        // solid colour that looks like the translucent fill lying on the card. The well takes an
        // RGBColor, so the blending has to happen beforehand.
        const Tone unlit = Palette::surface().mixed({fill.red, fill.green, fill.blue, 1}, fill.alpha);
        const RGBColor custom =
            AppearanceEditing::partColor(appearance.keyboard, part).value_or(RGBColor(unlit.hex()));
        // A ready swatch and a freely picked colour take the same way: both repaint only this part
        // in the current appearance. The part is captured by value because the handlers outlive
        // the loop.
        SwatchRow* row = settingsSwatchRow(
            SettingsAppearanceChoices::partSwatches(appearance, part), custom,
            [this, part](const SettingsSwatch& swatch) {
                store(SettingsAppearanceChoices::repainted(settings_.configuration().value().appearance,
                                                           swatch.color, part));
            },
            [this, part](RGBColor picked) {
                store(SettingsAppearanceChoices::repainted(settings_.configuration().value().appearance,
                                                           picked, part));
            },
            false, keyboardPartTitle(part));
        // Stored under the part's numeric value, so each rebuild overwrites the row of the card
        // before.
        parts_[static_cast<std::size_t>(part)] = row;
        group->addWidget(row);
        column->addLayout(group);
    }
    card->addRow(block);
    showCard(card);
}

} // namespace kestrune

#include "moc_SettingsKeyboardColorsSection.cpp"
