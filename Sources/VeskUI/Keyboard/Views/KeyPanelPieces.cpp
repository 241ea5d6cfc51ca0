/*
 * Supplies the parts a key's side panel is put together from: the painted keycap badge, the
 * warning notice, the colour, reset and close buttons, and the frame of columns. The two painted
 * widgets read the palette anew on each paint, so a theme change needs only an update. The button
 * makers keep a reference to the store, which must outlive the buttons, and run their changes
 * inside the swap motion. None of the buttons refreshes itself here; a caller that follows the
 * store makes new ones.
 */
#include "VeskUI/Keyboard/Views/KeyPanelPieces.hpp"

#include "VeskUI/Design/KeyboardTones.hpp"
#include "VeskUI/Design/MotionScope.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"
#include "VeskUI/Keyboard/KeyPresentation.hpp"
#include "VeskUI/Keyboard/KeycapStyle.hpp"
#include "VeskUI/Keyboard/Views/KeyboardHosts.hpp"
#include "VeskUI/Keyboard/Views/KeycapPainting.hpp"
#include "VeskUI/Profiles/ProfilesStore.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr double keycapBadgeUnit = 60;
constexpr double keycapBadgeLargeLabel = 16, keycapBadgeSmallLabel = 13;
constexpr qsizetype keycapBadgeLongLabel = 4;
constexpr double keyColorGlowOpacity = 0.6;
// The cap keeps clear of the frame's edge by this much, so that its glow shows around it.
constexpr double keycapBadgeGlowMargin = 6;

constexpr int problemNoticePadding = 10;
constexpr int keyProblemSpacing = 8;
constexpr double problemNoticeRadius = 8;
constexpr double problemNoticeSymbolSize = 12;
constexpr double problemNoticeFillOpacity = 0.12, problemNoticeBorderOpacity = 0.35;

constexpr double keyResetButtonSize = 30;

} // namespace

KeycapBadge::KeycapBadge(QString label, std::optional<KeyColor> color, QWidget* parent)
    : QWidget(parent)
    , label_(std::move(label))
    , color_(color) {
    setFixedSize(sizeHint());
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

double KeycapBadge::labelSize(const QString& label) {
    // The length is counted in UTF-16 units: a label of three gets size 16, one of four already
    // gets 13.
    return label.size() >= keycapBadgeLongLabel ? keycapBadgeSmallLabel : keycapBadgeLargeLabel;
}

QSize KeycapBadge::sizeHint() const {
    return {static_cast<int>(keycapBadgeUnit), static_cast<int>(keycapBadgeUnit)};
}

void KeycapBadge::paintEvent(QPaintEvent*) {
    const KeyboardTones tones = Palette::theme().keyboardTones(true, false);
    KeycapColors colors{
        tones.activeSideTop, tones.activeSideBottom, tones.activeTop,       tones.activeBottom,
        tones.faceHighlight, tones.keyShadow,        tones.activeUnderglow, std::nullopt};
    if (color_) {
        // The key's own colour takes the place of the theme's underglow; a key without one keeps
        // the theme's.
        colors.underglow = toneOf(*color_, keyColorGlowOpacity);
    }
    QPainter painter(this);
    // A margin of 6 on each side leaves a cap of 48 by 48 in the frame of 60, while the unit
    // passed on below stays 60.
    const QRectF cap = QRectF(rect()).adjusted(keycapBadgeGlowMargin, keycapBadgeGlowMargin,
                                               -keycapBadgeGlowMargin, -keycapBadgeGlowMargin);
    const std::optional<KeyColorMark> mark =
        color_ ? std::optional(keycapColorMark(*color_, tones)) : std::nullopt;
    paintKeycapSurface(painter, cap, keycapBadgeUnit, colors, 0, clearTone, mark, 1, [&](const QRectF& face) {
        painter.setFont(fontOf(
            Theme::TextStyle{labelSize(label_), Theme::FontWeight::semibold, ProfileTypeDesign::rounded}));
        painter.setPen(colorOf(tones.activeLegend));
        painter.drawText(face, Qt::AlignCenter, label_);
    });
}

ProblemNotice::ProblemNotice(QString text, QWidget* parent)
    : QWidget(parent)
    , text_(std::move(text)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(problemNoticePadding, problemNoticePadding, problemNoticePadding,
                               problemNoticePadding);
    layout->setSpacing(keyProblemSpacing);
    auto* symbol =
        new SymbolMark("exclamationmark.triangle.fill", problemNoticeSymbolSize, Palette::caution, this);
    // Aligned to the top, so that the symbol stays beside the first line when the sentence wraps.
    layout->addWidget(symbol, 0, Qt::AlignTop);
    QLabel* sentence = themedLabel(text_, Theme::Typography::caption, Palette::textPrimary, this);
    sentence->setWordWrap(true);
    layout->addWidget(sentence, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The text never changes during the notice's life, so this name is set once; KeyPanel makes a
    // new notice for a new sentence.
    setAccessibleName(text_);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void ProblemNotice::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = roundedPath(QRectF(rect()), problemNoticeRadius);
    // Fill and border are the same tone at 0.12 and 0.35, which leaves the sentence readable on
    // top.
    painter.fillPath(shape, colorOf(Palette::caution(), problemNoticeFillOpacity));
    strokeInside(painter, shape, colorOf(Palette::caution(), problemNoticeBorderOpacity), 1);
}

void placeKeyColorButton(const KeyboardHosts& hosts, QPointer<QWidget>& button,
                         const KeyPresentation& presentation, QHBoxLayout& actions) {
    // The pointer becomes null by itself if the button is destroyed, and the next call then asks
    // the host for another. Without a host callback the row simply has no colour button.
    if (button.isNull() && hosts.keyColorButton) {
        button = hosts.keyColorButton(presentation, actions.parentWidget());
    }
    if (!button.isNull()) {
        // Taken over from the identity column going away.
        actions.addWidget(button);
        // Adding the button to a row in another widget gives it a new parent, and Qt hides a
        // widget when its parent changes, so it must be shown again.
        button->show();
    }
}

MainIconButton* makeKeyResetButton(ProfilesStore& store, const KeyPresentation& presentation,
                                   QWidget* parent) {
    // The key is copied out because the presentation may be gone by the time of a click.
    const KeyControl key = presentation.control;
    auto* button = new MainIconButton(
        "arrow.uturn.backward",
        qTranslated(key == KeyControl::knobPress ? "Voltar à função original" : "Voltar à tecla original"),
        {}, keyResetButtonSize, parent);
    // Decided once, from the action at creation: a key that already has its original function has
    // nothing to reset. After a change of action the button must be made again, as
    // KeyPanel::buildIdentity does.
    button->setEnabled(presentation.action != Action::original());
    QObject::connect(button, &QAbstractButton::clicked, button, [&store, key] {
        withMotion(MainMotion::swap, [&] { store.setAction(Action::original(), key); });
    });
    return button;
}

MainIconButton* makePanelCloseButton(ProfilesStore& store, QWidget* parent) {
    auto* button = new MainIconButton("xmark", qTranslated("Fechar"), {}, 30, parent);
    QObject::connect(button, &QAbstractButton::clicked, button, [&store] {
        // Closing means clearing the selection in the store; the panel itself is not touched here.
        withMotion(MainMotion::swap, [&store] { store.selectedControl().set(std::nullopt); });
    });
    // Escape is the panel's cancel key for as long as the button is on screen in its window.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), button);
    // Window scope makes Escape work wherever the focus is in that window. Qt reports a key shared
    // by two active shortcuts as ambiguous instead of activating one, so no second Escape shortcut
    // should be active in the same window.
    escape->setContext(Qt::WindowShortcut);
    // Going through click gives Escape the same path as the mouse, and a disabled button ignores
    // both.
    QObject::connect(escape, &QShortcut::activated, button, &QAbstractButton::click);
    return button;
}

// Lays out the divider and the padded work column, and leaves the identity column for the caller
// to add to the returned row. The outer margins are zero so that the divider reaches the panel's
// edges.
PanelColumns makePanelColumns(QWidget* panel) {
    constexpr int workSpacing = 14, workPadding = 20;
    auto* columns = new QHBoxLayout(panel);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    columns->addWidget(new PanelColumnDivider(panel));
    auto* column = new QWidget(panel);
    // This layout belongs to the inner widget, so its parentWidget() is the column; KeyPanel uses
    // that as the parent of what it adds.
    auto* work = new QVBoxLayout(column);
    work->setContentsMargins(workPadding, workPadding, workPadding, workPadding);
    work->setSpacing(workSpacing);
    // The stretch gives the work column the width the other columns leave over.
    columns->addWidget(column, 1);
    return {columns, work};
}

} // namespace kestrune

#include "moc_KeyPanelPieces.cpp"
