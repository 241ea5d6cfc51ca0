/*
 * Builds the look section of a profile and carries its edits to the store. Each edit is written to
 * ProfilesStore under profileID_, while after construction a style comes in only through
 * setProfile, which replaces style_ and calls refresh. A press on a swatch or a tile therefore
 * works out a new style from style_ and stores it, and the highlight moves when the stored profile
 * is handed back. The title runs the other way: the field's own text is the source, cleaned in
 * titleDidChange before it is stored.
 */
#include "VeskUI/Profiles/Views/ProfileLookEditor.hpp"

#include "VeskRules/Configuration/Profile.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/ColorSwatch.hpp"
#include "VeskUI/Design/Views/FieldSurface.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"
#include "VeskUI/Design/Views/SwatchRow.hpp"
#include "VeskUI/Profiles/ProfileEditing.hpp"
#include "VeskUI/Profiles/ProfilesStore.hpp"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr int lookSpacing = 8;
constexpr int lookFieldHeight = 36;
constexpr int lookFieldPadding = 10;
constexpr int lookTileSpacing = 5;
constexpr int lookTileHeight = 40;
constexpr double lookTileRadius = 8;

const char* typeDesignName(ProfileTypeDesign design) {
    switch (design) {
    case ProfileTypeDesign::standard:
        return "Padrão";
    case ProfileTypeDesign::rounded:
        return "Arredondada";
    case ProfileTypeDesign::serif:
        return "Serifada";
    case ProfileTypeDesign::monospaced:
        // Monospaced leaves the switch for the return below it, so every path out of the function
        // gives a name.
        break;
    }
    return "Monoespaçada";
}

// A profile with no style counts as the standard design, so that tile is lit rather than none.
ProfileTypeDesign storedDesign(const std::optional<ProfileStyle>& style) {
    return style ? style->typeDesign : ProfileTypeDesign::standard;
}

} // namespace

TypeDesignTile::TypeDesignTile(ProfileTypeDesign design, QWidget* parent)
    : ControlButton(parent)
    , design_(design) {
    setCheckable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setText(QStringLiteral("Aa"));
    const QString name = qTranslated(typeDesignName(design));
    setToolTip(name);
    setAccessibleName(name);
    // The profile decides which design is selected: a press alone never changes it.
    connect(this, &QAbstractButton::toggled, this, [this](bool) {
        // The press has already flipped the check, so flipping it again restores it. Without the
        // blocker this setChecked would emit toggled and run the handler again without end.
        const QSignalBlocker quiet(this);
        setChecked(!isChecked());
    });
}

void TypeDesignTile::setSelected(bool isSelected) {
    // With signals on, the toggled handler would undo this change at once; blocked, the check set
    // here stays.
    const QSignalBlocker quiet(this);
    setChecked(isSelected);
    update();
}

QSize TypeDesignTile::sizeHint() const {
    return {40, lookTileHeight};
}

void TypeDesignTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath tile = roundedPath(rect(), lookTileRadius);
    const bool isSelected = isChecked();
    painter.fillPath(tile, isSelected ? colorOf(Palette::accent(), 0.2) : colorOf(Palette::fill()));
    if (isSelected) {
        strokeInside(painter, tile, colorOf(Palette::accent(), 0.65), 1.5);
    } else {
        strokeInside(painter, tile, colorOf(Palette::hairline()), 1);
    }
    painter.setFont(fontOf(Theme::Typography::designSample.designed(design_)));
    painter.setPen(colorOf(isSelected ? Palette::textPrimary() : Palette::textSecondary()));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

ProfileLookEditor::ProfileLookEditor(ProfilesStore& profiles, const Profile& profile, const QString& title,
                                     QWidget* parent)
    : QWidget(parent)
    , profiles_(profiles)
    , profileID_(profile.id)
    , style_(profile.style) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(lookSpacing);

    auto* header = new QHBoxLayout;
    header->setSpacing(0);
    header->addWidget(new PanelSectionTitle(qTranslated("Visual"), this), 0, Qt::AlignVCenter);
    header->addStretch();
    reset_ =
        new MainIconButton("arrow.counterclockwise", qTranslated("Voltar ao visual padrão"), {}, 26, this);
    connect(reset_, &QAbstractButton::clicked, this, &ProfileLookEditor::reset);
    header->addWidget(reset_, 0, Qt::AlignVCenter);
    column->addLayout(header);

    auto* surface = new FieldSurface(this);
    surface->setFixedHeight(lookFieldHeight);
    auto* fieldRow = new QHBoxLayout(surface);
    fieldRow->setContentsMargins(lookFieldPadding, 0, lookFieldPadding, 0);
    title_ = new QLineEdit(title, surface);
    title_->setPlaceholderText(qTranslated("Título do painel"));
    title_->setAccessibleName(qTranslated("Título do painel"));
    styleFieldEditor(title_, Theme::Typography::body);
    fieldRow->addWidget(title_);
    column->addWidget(surface);
    // Connected after the first text, which is not an edit.
    connect(title_, &QLineEdit::textChanged, this, &ProfileLookEditor::titleDidChange);

    swatchPlace_ = new QVBoxLayout;
    swatchPlace_->setContentsMargins(0, 2, 0, 2);
    column->addLayout(swatchPlace_);

    auto* designs = new QWidget(this);
    designs->setAccessibleName(qTranslated("Estilo do texto"));
    auto* tileRow = new QHBoxLayout(designs);
    tileRow->setContentsMargins(0, 0, 0, 0);
    tileRow->setSpacing(lookTileSpacing);
    for (const ProfileTypeDesign design : allCases<ProfileTypeDesign>()) {
        auto* tile = new TypeDesignTile(design, designs);
        // Qt emits clicked after toggled, so the tile has already put its check back when this
        // runs. The new design is applied to style_ as it is at the press, not as it was when the
        // tile was made.
        connect(tile, &QAbstractButton::clicked, this,
                [this, design] { storeStyle(ProfileLookRules::choosing(design, style_)); });
        tileRow->addWidget(tile);
        tiles_.push_back(tile);
    }
    column->addWidget(designs);
    // Comes last because refresh uses the reset button, the title field, the place for the
    // swatches and the tiles.
    refresh();
}

// Later edits go to this profile's id and start from its style. The title field is left alone,
// since setting a different text would run titleDidChange and store it again.
void ProfileLookEditor::setProfile(const Profile& profile) {
    profileID_ = profile.id;
    style_ = profile.style;
    refresh();
}

// Runs on each change of the text, typed or set by code, and stores only text that cleaning leaves
// as it is. Cleaning a cleaned title must therefore give the same title, or the setText below
// would keep calling back in here.
void ProfileLookEditor::titleDidChange(const QString& text) {
    const QString cleaned =
        qText(ProfileFieldRules::oneLine(text.toStdString(), ProfileFieldRules::titleLength));
    if (cleaned != text) {
        // Putting the cleaned text back changes the field once more, and that change stores it.
        title_->setText(cleaned);
        return;
    }
    profiles_.setProfileTitle(cleaned.toStdString(), profileID_);
    // The style has not changed here, but whether there is anything to reset depends on the title
    // as well.
    refresh();
}

void ProfileLookEditor::storeStyle(const ProfileStyle& style) {
    profiles_.setProfileStyle(style, profileID_);
}

// Clearing a filled field runs titleDidChange, which stores the title; a field already empty emits
// nothing, so only the style is written. style_ keeps its old value until setProfile brings the
// new one.
void ProfileLookEditor::reset() {
    title_->clear();
    profiles_.setProfileStyle(std::nullopt, profileID_);
}

void ProfileLookEditor::refresh() {
    reset_->setEnabled(ProfileLookRules::canReset(title_->text().toStdString(), style_));
    // The row is rebuilt only on the first call or when the style differs from the one it was
    // built for, so typing a title leaves the swatches in place.
    if (!swatches_ || swatchesStyle_ != style_) {
        makeSwatches();
    }
    for (TypeDesignTile* tile : tiles_) {
        tile->setSelected(tile->design() == storedDesign(style_));
    }
}

void ProfileLookEditor::makeSwatches() {
    if (swatches_) {
        // The swatch whose press changed the style may still be reporting it.
        swatches_->hide();
        swatches_->deleteLater();
    }
    swatchesStyle_ = style_;
    std::vector<SwatchRow::Choice> choices;
    for (const RGBColor colour : ProfileLookRules::accentSwatches) {
        choices.push_back(
            {.kind = SwatchKind::of(colour),
             .title = qText(colour.text()),
             .isSelected = ProfileLookRules::isSelected(colour, style_),
             .action = [this, colour] { storeStyle(ProfileLookRules::tapping(colour, style_)); }});
    }
    // swatches_ points to the new row at once, while the old one waits for the event loop to
    // delete it. A pointer taken from swatches() is therefore good only until the style next
    // changes.
    swatches_ = new SwatchRow(
        std::move(choices), ProfileLookRules::wellColour(style_, ColorSwatch::desktopAccent()),
        [this](RGBColor colour) { storeStyle(ProfileLookRules::picking(colour, style_)); }, false,
        SwatchRow::otherColourFor(qTranslated("Destaque do perfil")), this);
    swatchPlace_->addWidget(swatches_);
}

} // namespace kestrune
