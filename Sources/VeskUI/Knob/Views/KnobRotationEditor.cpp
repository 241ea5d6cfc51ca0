/*
 * Builds a column of kind tiles beside a scrolling column whose content depends on the chosen
 * kind, and keeps both in step with the profiles façade. A click on a tile or an edit in the right
 * column does not change the shown widgets itself: it writes the rotation to the façade, and the
 * change comes back through refresh. There the selected profile and its kind are compared with
 * what was last built, which decides between building the right column again and handing new
 * values to the editor already in it. The editor pointers are set only for the kind last built, so
 * that comparison has to come before their use.
 */
#include "VeskUI/Knob/Views/KnobRotationEditor.hpp"

#include "Platform/Values/Observable.hpp"
#include "VeskUI/Design/MotionScope.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/FlowLayout.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"
#include "VeskUI/Design/Views/PanelTile.hpp"
#include "VeskUI/Keyboard/KeyPresentation.hpp"
#include "VeskUI/Knob/KnobEditing.hpp"
#include "VeskUI/Knob/Views/KnobModeList.hpp"
#include "VeskUI/Knob/Views/KnobModeSettings.hpp"
#include "VeskUI/Profiles/ProfilesStore.hpp"
#include "VeskUI/Services/FollowChanges.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr int kindColumnWidth = 292;
constexpr double noticeRadius = 12;

// The views point at string literals, so a returned look stays valid after the function ends. The
// caption is still a translation key here; buildTiles translates it.
struct KindTile {
    KnobRotationKind kind;
    std::string_view symbolName;
    std::string_view caption;
};

// The unset kind leaves the switch because its look depends on the profile: the all-apps profile
// has no other profile to follow, so its tile stands for the original knob instead.
KindTile kindTileLook(KnobRotationKind kind, bool isGlobal) {
    switch (kind) {
    case KnobRotationKind::modes:
        return {kind, "list.number", "Modos"};
    case KnobRotationKind::fixed:
        return {kind, "dial.medium", "Função fixa"};
    case KnobRotationKind::unset:
        break;
    }
    return isGlobal ? KindTile{kind, "keyboard", "Original"}
                    : KindTile{kind, "globe", "Seguir Todos os apps"};
}

// The tinted box that says nothing switches modes yet.
class ModeSwitcherNotice final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The half-pixel inset keeps the one-pixel outline inside the widget: at a width of 100 the
    // path runs from 0.5 to 99.5, and the stroke covers 0 to 100.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.fillPath(roundedPath(bounds, noticeRadius), colorOf(Palette::accent(), 0.12));
        painter.strokePath(roundedPath(bounds, noticeRadius), QPen(colorOf(Palette::accent(), 0.28), 1));
    }
};

} // namespace

KnobRotationEditor::KnobRotationEditor(ProfilesStore& profiles, QWidget* parent)
    : QWidget(parent)
    , profiles_(profiles) {
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(16);

    auto* kindPicker = new QWidget(this);
    kindPicker->setFixedWidth(kindColumnWidth);
    auto* left = new QVBoxLayout(kindPicker);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(8);
    tileRow_ = new QWidget(kindPicker);
    auto* tiles = new QHBoxLayout(tileRow_);
    tiles->setContentsMargins(0, 0, 0, 0);
    tiles->setSpacing(8);
    left->addWidget(tileRow_, 0, Qt::AlignLeft);
    auto* holdHint = new QHBoxLayout;
    holdHint->setContentsMargins(4, 0, 4, 0);
    holdHint->setSpacing(4);
    holdHint->addWidget(new SymbolMark("hand.point.up.left", Theme::Typography::caption.size,
                                       &Palette::textSecondary, kindPicker));
    holdHint->addWidget(themedLabel(qTranslated("Segure o knob"), Theme::Typography::caption,
                                    &Palette::textSecondary, kindPicker));
    holdHint->addWidget(new InfoButton(qTranslated("Segure o knob para ver as teclas"), kindPicker));
    holdHint->addStretch(1);
    left->addLayout(holdHint);
    left->addStretch(1);
    columns->addWidget(kindPicker, 0, Qt::AlignTop);

    auto* column = new QWidget;
    right_ = new QVBoxLayout(column);
    right_->setContentsMargins(0, 0, 0, 0);
    right_->setSpacing(12);
    // The stretch stays last: buildSettings inserts its widget at index 0, above it, so short
    // settings sit at the top of the column.
    right_->addStretch(1);
    // A long cycle of modes runs below the panel's edge: the bar shows that more are there.
    QScrollArea* modes = quietScrollArea(column, this);
    showScrollBarWhenNeeded(modes);
    columns->addWidget(modes, 1);

    followChanges(
        subscriptions_, [this] { refresh(); }, profiles_.configuration(), profiles_.selectedProfileID(),
        profiles_.modeState(), profiles_.frontmostApp());
    // No profile has been recorded as shown yet, so this first pass builds both the tiles and the
    // right column. It needs tileRow_ and right_, so it comes after the layouts.
    refresh();
}

// Defined here because the header only declares Subscription, and destroying the vector of them
// needs the complete type.
KnobRotationEditor::~KnobRotationEditor() = default;

// The enum value is the index, so the kinds must stay within 0 to 2, the bounds of the array.
PanelTile* KnobRotationEditor::kindTile(KnobRotationKind kind) const {
    return tiles_[static_cast<std::size_t>(kind)];
}

// The live mode may belong to a rotation other than the selected profile's, so its id counts only
// if the profile's own rotation contains it. A profile without a rotation fails that test even
// while a mode is live, and the answer then comes from the bindings in force. The result is empty
// when those give no current mode either.
std::optional<Uuid> KnobRotationEditor::currentModeID() const {
    const Profile profile = profiles_.selectedProfile();
    if (const std::optional<KnobMode> live = profiles_.currentKnobMode();
        live && profile.knobRotation && profile.knobRotation->mode(live->id)) {
        return live->id;
    }
    const KnobPresentation knob(profiles_.bindings(), profile, profiles_.modeState().value());
    return knob.currentMode ? std::optional(knob.currentMode->id) : std::nullopt;
}

// Going from modes to a fixed function stashes the cycle and converts it; going back to modes
// restores the stashed cycle whole instead of making a new one from the fixed function. A click on
// the kind already in force returns early, so it neither converts nor writes anything.
void KnobRotationEditor::setKind(KnobRotationKind kind) {
    const Profile profile = profiles_.selectedProfile();
    const KnobRotationKind current = knobRotationKind(profile.knobRotation);
    if (kind == current) {
        return;
    }
    // The cycle is stashed under the profile's id before set replaces it, or there would be
    // nothing to restore later. The dereference relies on the modes kind being reported only for a
    // rotation that exists.
    KnobCycleStash& stash = profiles_.knobCycles();
    if (current == KnobRotationKind::modes) {
        stash.keep(profile.id, *profile.knobRotation);
    }
    if (const std::optional<KnobRotation> kept = stash.kept(profile.id);
        kind == KnobRotationKind::modes && kept) {
        set(kept);
        return;
    }
    // The rotation in force counts as inherited only while the profile has none of its own. The
    // current mode is worked out before set runs, so it still refers to the rotation being left.
    const ResolvedBindings bindings = profiles_.bindings();
    const std::optional<KnobRotation> inherited =
        !profile.knobRotation && bindings.rotation ? std::optional(bindings.rotation->value) : std::nullopt;
    set(KnobEditing::converting(profile.knobRotation, kind, inherited, currentModeID(),
                                profiles_.identifiers()));
}

void KnobRotationEditor::set(const std::optional<KnobRotation>& rotation) {
    withMotion(MainMotion::swap, [&] { profiles_.setKnobRotation(rotation); });
}

void KnobRotationEditor::refresh() {
    const Profile profile = profiles_.selectedProfile();
    const KnobRotationKind kind = knobRotationKind(profile.knobRotation);
    // The tiles depend only on the profile, through the caption of the unset kind, so another kind
    // just moves the active mark. shownProfileID_ is not updated yet, because the test further
    // down needs the old value too.
    if (shownProfileID_ != profile.id) {
        buildTiles();
    }
    for (const KnobRotationKind each : allCases<KnobRotationKind>()) {
        kindTile(each)->setActive(each == kind);
    }
    // The unset kind is built again on every refresh: its tiles show a rotation from elsewhere,
    // which can change while profile and kind stay the same, and that view has no editor to pass
    // new values to.
    if (shownProfileID_ != profile.id || shownKind_ != kind || kind == KnobRotationKind::unset) {
        shownProfileID_ = profile.id;
        shownKind_ = kind;
        buildSettings();
        return;
    }
    // With the same profile and kind, the editor stays and takes the new values. An edit reported
    // by the mode list thus comes back to that same list instead of replacing it.
    if (kind == KnobRotationKind::modes) {
        notice_->setVisible(!KnobEditing::hasModeSwitcher(profiles_.bindings()));
        modeList_->setRotation(*profile.knobRotation, currentModeID());
    } else {
        fixedEditor_->setRotation(*profile.knobRotation);
    }
}

void KnobRotationEditor::buildTiles() {
    auto* row = static_cast<QHBoxLayout*>(tileRow_->layout());
    // Taking a tile out of the layout leaves it a visible child of the row, so it is hidden as
    // well. deleteLater puts off its destruction, since a click handler of that tile may still be
    // running. On the first build the entries are null and are skipped.
    for (PanelTile*& tile : tiles_) {
        if (tile) {
            row->removeWidget(tile);
            tile->hide();
            tile->deleteLater();
        }
    }
    const bool global = profiles_.selectedProfile().isGlobal();
    for (const KnobRotationKind kind : allCases<KnobRotationKind>()) {
        const KindTile look = kindTileLook(kind, global);
        auto* tile = new PanelTile(
            {.symbolName = std::string(look.symbolName), .caption = qTranslated(look.caption)},
            [this, kind] { setKind(kind); }, tileRow_);
        tiles_[static_cast<std::size_t>(kind)] = tile;
        row->addWidget(tile);
    }
}

void KnobRotationEditor::buildSettings() {
    if (settings_) {
        right_->removeWidget(settings_);
        settings_->hide();
        settings_->deleteLater();
    }
    // The old editors and the notice are children of the settings widget about to go, so the
    // pointers are cleared; below, only those of the new kind are set.
    modeList_ = nullptr;
    fixedEditor_ = nullptr;
    notice_ = nullptr;
    settings_ = new QWidget(right_->parentWidget());
    auto* content = new QVBoxLayout(settings_);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(12);
    const Profile profile = profiles_.selectedProfile();
    const auto change = [this](const KnobRotation& rotation) { set(rotation); };
    switch (knobRotationKind(profile.knobRotation)) {
    case KnobRotationKind::modes:
        notice_ = modeSwitcherNoticeView(settings_);
        // The notice is built even when it isn't needed and then hidden, so refresh can show or
        // hide it later without building the column again.
        notice_->setVisible(!KnobEditing::hasModeSwitcher(profiles_.bindings()));
        content->addWidget(notice_);
        modeList_ = new KnobModeList(*profile.knobRotation, currentModeID(), change, profiles_.identifiers(),
                                     settings_);
        content->addWidget(modeList_);
        break;
    case KnobRotationKind::fixed:
        fixedEditor_ = new KnobFixedEditor(*profile.knobRotation, change, settings_);
        content->addWidget(fixedEditor_);
        break;
    case KnobRotationKind::unset:
        content->addWidget(inheritedModes(settings_));
        break;
    }
    right_->insertWidget(0, settings_);
    revealWithMotion(settings_);
}

QWidget* KnobRotationEditor::modeSwitcherNoticeView(QWidget* parent) {
    auto* notice = new ModeSwitcherNotice(parent);
    auto* row = new QHBoxLayout(notice);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(8);
    row->addWidget(
        new SymbolMark("info.circle.fill", Theme::Typography::body.size, &Palette::accentBright, notice));
    row->addWidget(themedLabel(qTranslated("Nada troca de modo ainda"), Theme::Typography::body,
                               &Palette::textPrimary, notice));
    row->addStretch(1);
    row->addSpacing(8);
    auto* bind =
        new MainIconButton("hand.tap", qTranslated("Trocar de modo ao pressionar o knob"),
                           {.tint = std::nullopt, .isProminent = true, .isQuiet = false}, 30, notice);
    // The click only binds the knob press to the next-mode action. The notice goes away when a
    // refresh finds a mode switcher in the bindings.
    connect(bind, &QAbstractButton::clicked, this, [this] {
        withMotion(MainMotion::swap,
                   [this] { profiles_.setAction(Action::knobNextMode(), KeyControl::knobPress); });
    });
    row->addWidget(bind);
    return notice;
}

// Returns a widget in each case, so the caller can add it unchecked: a line about the original
// knob for the all-apps profile, an empty section when no rotation is in force, otherwise faint
// tiles of the inherited modes.
QWidget* KnobRotationEditor::inheritedModes(QWidget* parent) {
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const Profile profile = profiles_.selectedProfile();
    if (profile.isGlobal()) {
        auto* original = new QHBoxLayout;
        original->setContentsMargins(0, 8, 0, 0);
        original->setSpacing(6);
        original->addWidget(
            new SymbolMark("speaker.wave.2", Theme::Typography::body.size, &Palette::textSecondary, section));
        original->addWidget(themedLabel(qTranslated("Knob original"), Theme::Typography::body,
                                        &Palette::textSecondary, section));
        original->addStretch(1);
        column->addLayout(original);
        return section;
    }
    // Kept in a local because the inherited rotation below is a reference into it and is read
    // until the loop ends.
    const ResolvedBindings bindings = profiles_.bindings();
    if (!bindings.rotation) {
        return section;
    }
    const KnobRotation& inherited = bindings.rotation->value;
    column->addWidget(new PanelSectionTitle(qTranslated("Vindo de Todos os apps"), section));
    auto* tiles = new QWidget(section);
    auto* flow = new FlowLayout(8, 8, false, tiles);
    long long number = 0;
    for (const KnobMode& mode : inherited.modes()) {
        // Counting starts at 1, so three modes of a cycle show 1, 2 and 3; a rotation that does
        // not cycle shows no number. The empty callback leaves these tiles without an action.
        ++number;
        flow->addWidget(new PanelTile({.symbolName = std::string(mode.function.symbolName()),
                                       .caption = qText(mode.function.title()),
                                       .isFaint = true,
                                       .number = inherited.cycles() ? std::optional(number) : std::nullopt},
                                      {}, tiles));
    }
    column->addWidget(tiles);
    return section;
}

} // namespace kestrune

#include "moc_KnobRotationEditor.cpp"
