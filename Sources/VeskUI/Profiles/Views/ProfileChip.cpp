/*
 * Draws one profile's capsule from a state handed in through show, and turns clicks into two
 * callbacks. A checkable button forms the body and carries the badge, the name and the pin, while
 * the pencil sits beside it in a holder of its own. The chip does not change its own selection: a
 * click calls onSelect_, and the look follows when show is called with the new state. Painting
 * blends the resting and the selected colours by an animated amount.
 */
#include "VeskUI/Profiles/Views/ProfileChip.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Profiles/Views/ProfileMarkView.hpp"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>

namespace kestrune {

namespace {

constexpr double chipMarkSize = 22;
constexpr double chipLiveDot = 8;
constexpr double chipLiveRing = 1.5;
constexpr QPointF chipLiveDotShift{2, 1};
constexpr int chipLabelSpacing = 7;
constexpr int chipHeight = 34;
constexpr double chipPinSize = 10;
constexpr double chipPencilSize = 22;
constexpr int chipPencilPadding = 6;

// Shared by the pencil and the context menu, so both name the action alike.
QString chipEditTitle() {
    return qTranslated("Editar perfil");
}

} // namespace

ProfileChipBody::ProfileChipBody(QWidget* parent)
    : ControlButton(parent) {
    setFixedHeight(chipHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The whole rectangle takes the click, padding included.
bool ProfileChipBody::hitButton(const QPoint& position) const {
    return rect().contains(position);
}

// The chip's pieces over the body show it, and the kit's ring its focus.
void ProfileChipBody::paintEvent(QPaintEvent*) {}

ProfileChipBadge::ProfileChipBadge(QWidget* parent)
    : QWidget(parent)
    , mark_(new ProfileMarkView(ProfileMark::tag(), std::nullopt, false, chipMarkSize, this)) {
    // Lets the mouse through, for the mark inside as well, so a press on the badge reaches the
    // body below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName({});
    setFixedSize(sizeHint());
    // The colours are looked up while painting, so a theme change needs no more than a repaint.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

// The dot shifts 2 right and 1 down from the corner of the 22 by 22 mark, which makes the badge 24
// by 23.
QSize ProfileChipBadge::sizeHint() const {
    // Room for the dot, which reaches past the mark's corner.
    return {static_cast<int>(chipMarkSize + chipLiveDotShift.x()),
            static_cast<int>(chipMarkSize + chipLiveDotShift.y())};
}

void ProfileChipBadge::setLive(bool isLive) {
    isLive_ = isLive;
    update();
}

void ProfileChipBadge::paintEvent(QPaintEvent*) {
    if (!isLive_) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The left edge is 22 - 8 + 2 = 16 and the top 22 - 8 + 1 = 15. The dot thus spans 16 to 24
    // across and 15 to 23 down and ends exactly at the badge's edges.
    const QRectF dot(chipMarkSize - chipLiveDot + chipLiveDotShift.x(),
                     chipMarkSize - chipLiveDot + chipLiveDotShift.y(), chipLiveDot, chipLiveDot);
    QPainterPath disc;
    disc.addEllipse(dot);
    painter.fillPath(disc, colorOf(Palette::positive()));
    strokeInside(painter, disc, colorOf(Palette::raised()), chipLiveRing);
}

// Each step of selection_ asks for a repaint, and paintEvent reads the value from it.
ProfileChip::ProfileChip(std::function<void()> onSelect, std::function<void()> onEdit, QWidget* parent)
    : QWidget(parent)
    , onSelect_(std::move(onSelect))
    , onEdit_(std::move(onEdit))
    , selection_(this, Theme::Motion::quick, [this] { update(); }) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    body_ = new ProfileChipBody(this);
    // Read out as selected while it is; a click never changes that by itself.
    body_->setCheckable(true);
    // A checkable button flips itself when clicked, before it emits clicked. This handler puts the
    // check back to state_ at once, with signals blocked so that the correction does not call it
    // again. Clicking a selected chip goes checked, unchecked, checked, and then onSelect_ runs.
    connect(body_, &QAbstractButton::toggled, this, [this](bool) {
        const QSignalBlocker quiet(body_);
        body_->setChecked(state_.isSelected);
    });
    // onSelect_ is called without a test and must hold a function; onEdit_ may be empty, as edit
    // tests it.
    connect(body_, &QAbstractButton::clicked, this, [this] { onSelect_(); });
    label_ = new QHBoxLayout(body_);
    label_->setSpacing(chipLabelSpacing);
    badge_ = new ProfileChipBadge(body_);
    label_->addWidget(badge_, 0, Qt::AlignVCenter);
    name_ = themedLabel({}, Theme::Typography::caption, &Palette::textSecondary, body_);
    // The name and the pin lie over the body and would otherwise take its clicks.
    name_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->addWidget(name_, 0, Qt::AlignVCenter);
    pin_ = new SymbolMark("pin.fill", chipPinSize, &Palette::accentBright, body_);
    pin_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->addWidget(pin_, 0, Qt::AlignVCenter);
    row->addWidget(body_, 0, Qt::AlignVCenter);
    // The holder carries the pencil's trailing padding, so hiding it removes the button and the
    // gap together. Being a sibling of the body, it keeps a click on the pencil from also
    // selecting the profile.
    pencilHolder_ = new QWidget(this);
    auto* holder = new QHBoxLayout(pencilHolder_);
    holder->setContentsMargins(0, 0, chipPencilPadding, 0);
    pencil_ = new MainIconButton("pencil", chipEditTitle(), {}, chipPencilSize, pencilHolder_);
    connect(pencil_, &QAbstractButton::clicked, this, &ProfileChip::edit);
    holder->addWidget(pencil_);
    row->addWidget(pencilHolder_, 0, Qt::AlignVCenter);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void ProfileChip::show(const Profile& profile, std::optional<IconImage> icon, const ProfileChipState& state) {
    // Compared before state_ is overwritten, as the old selection is gone after the next line.
    const bool selectionChanged = state.isSelected != state_.isSelected;
    state_ = state;
    badge_->mark()->setMark(ProfileMark::resolve(profile), std::move(icon));
    badge_->mark()->setSelected(state.isSelected);
    badge_->setLive(state.isLive);
    name_->setText(qText(profile.displayName()));
    name_->setFont(fontOf(Theme::Typography::caption.weighted(state.isSelected ? Theme::FontWeight::semibold
                                                                               : Theme::FontWeight::regular),
                          this));
    setLabelTone(name_, state.isSelected ? &Palette::textPrimary : &Palette::textSecondary);
    pin_->setVisible(state.isPinned);
    pencilHolder_->setVisible(ProfileChipPresentation::showsPencil(state));
    label_->setContentsMargins(static_cast<int>(ProfileChipPresentation::leadingPadding), 0,
                               static_cast<int>(ProfileChipPresentation::trailingPadding(state)), 0);
    body_->setAccessibleName(qText(ProfileChipPresentation::accessibilityLabel(profile, state)));
    {
        // The check set here comes from the bar and not from a click, so the toggled handler stays
        // out of it. The inner braces end the block before the rest runs.
        const QSignalBlocker quiet(body_);
        body_->setChecked(state.isSelected);
    }
    setToolTip(plainToolTip(qText(ProfileChipPresentation::helpText(profile, state))));
    // A changed selection animates. A call that leaves it as it was, such as one for a new live
    // profile, puts the value straight at its end, even if a transition is under way.
    if (selectionChanged) {
        selection_.setTarget(state.isSelected ? 1 : 0);
    } else {
        selection_.jumpTo(state.isSelected ? 1 : 0);
    }
    // The name's weight, the pin, the pencil and the margins may all have changed the width.
    // Cached size hints are dropped first so that adjustSize measures the new content.
    layout()->invalidate();
    adjustSize();
    update();
}

QStringList ProfileChip::menuItems() const {
    return state_.isEditable ? QStringList{chipEditTitle()} : QStringList{};
}

// The pencil and the menu both end here, so the check on isEditable covers them together.
void ProfileChip::edit() {
    if (state_.isEditable && onEdit_) {
        onEdit_();
    }
}

// Hovering alters the colours that paintEvent picks, so entering and leaving each ask for a
// repaint.
void ProfileChip::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    isHovering_ = true;
    update();
}

void ProfileChip::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    isHovering_ = false;
    update();
}

void ProfileChip::contextMenuEvent(QContextMenuEvent* event) {
    if (!state_.isEditable) {
        return;
    }
    QMenu menu(this);
    connect(menu.addAction(chipEditTitle()), &QAction::triggered, this, &ProfileChip::edit);
    // Runs its own event loop until the menu closes, so the menu on the stack is still alive when
    // its action calls edit.
    menu.exec(event->globalPos());
}

void ProfileChip::paintEvent(QPaintEvent*) {
    const ResolvedTheme theme = Palette::theme();
    // Both ends of the blend take the hover state into account, so the pointer can enter or leave
    // in mid-transition without the colours falling back to one end. At an amount of 0.5 the
    // background and the border are each mixed halfway.
    const ProfileChipPresentation::Colours resting =
        ProfileChipPresentation::colours(false, isHovering_, theme);
    const ProfileChipPresentation::Colours selected =
        ProfileChipPresentation::colours(true, isHovering_, theme);
    const double amount = selection_.value();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath capsule = pillPath(rect());
    painter.fillPath(capsule, colorOf(resting.background.mixed(selected.background, amount)));
    strokeInside(painter, pillPath(rect()), colorOf(resting.border.mixed(selected.border, amount)), 1);
}

} // namespace kestrune
