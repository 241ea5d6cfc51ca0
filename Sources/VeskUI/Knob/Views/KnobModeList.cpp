/*
 * Lists a cycle's modes as rows, of which at most one is open with its settings and the buttons to
 * move or remove it. The list does not edit its own rotation: a move, removal or addition computes
 * a new one and hands it to onChange_, and the rows change when setRotation() brings a rotation
 * back. A rebuild makes rows and dividers anew but keeps the detail widget if its mode is still
 * the open one. The limits on moving, removing and adding are tested to enable a control and again
 * before acting.
 */
#include "VeskUI/Knob/Views/KnobModeList.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/MotionScope.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Card.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"
#include "VeskUI/Knob/KnobEditing.hpp"
#include "VeskUI/Knob/Views/KnobFunctionPicker.hpp"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kestrune {

namespace {

constexpr double addButtonSide = 28;
constexpr double addSymbolSize = 12.6;
constexpr double disabledAddOpacity = 0.4;
constexpr double modeTileSide = 26;
constexpr double modeButtonSize = 28;
constexpr double chevronSize = 11;
constexpr int positionWidth = 14;

// A cycle keeps at least one mode.
bool canRemove(const KnobRotation& rotation) {
    return rotation.modes().size() >= 2;
}

bool isFull(const KnobRotation& rotation) {
    return rotation.modes().size() >= KnobRotation::maxModeCount;
}

// The round "+" over the list; dimmed once the cycle is full.
class AddModeButton final : public ControlButton {
public:
    explicit AddModeButton(QWidget* parent)
        : ControlButton(parent) {
        setCircular(true);
        setFixedSize(static_cast<int>(addButtonSide), static_cast<int>(addButtonSide));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(isEnabled() ? 1 : disabledAddOpacity);
        // Half a pixel in on each side keeps the 1-wide outline inside the widget: a 28 button
        // gets a circle of 27, and the stroke reaches back out to 28.
        const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setBrush(colorOf(Palette::accent(), 0.18));
        painter.setPen(QPen(colorOf(Palette::accent(), 0.32), 1));
        painter.drawEllipse(circle);
        drawSymbol(painter, rect(), "plus", addSymbolSize, colorOf(Palette::accentBright()));
    }
};

// "Atual" on a tinted capsule.
class CurrentModeBadge final : public QWidget {
public:
    explicit CurrentModeBadge(QWidget* parent)
        : QWidget(parent)
        , text_(qTranslated("Atual")) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        const QFontMetricsF metrics(fontOf(Theme::Typography::footnote, this));
        return QSizeF(std::ceil(metrics.horizontalAdvance(text_)) + 12, std::ceil(metrics.height()) + 4)
            .toSize();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(pillPath(rect()), colorOf(Palette::accent(), 0.2));
        painter.setFont(fontOf(Theme::Typography::footnote, this));
        painter.setPen(colorOf(Palette::accentBright()));
        painter.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    QString text_;
};

// The row's chevron, turned down while the row is open.
class RowChevron final : public QWidget {
public:
    RowChevron(bool isTurned, QWidget* parent)
        : QWidget(parent)
        , isTurned_(isTurned) {
        setFixedSize(static_cast<int>(chevronSize) + 3, static_cast<int>(chevronSize) + 3);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Moves the origin to the centre so that the quarter turn spins the symbol in place; its
        // rectangle therefore starts at minus half the size.
        painter.translate(QRectF(rect()).center());
        painter.rotate(isTurned_ ? 90 : 0);
        drawSymbol(painter, QRectF(-width() / 2.0, -height() / 2.0, width(), height()), "chevron.right",
                   chevronSize, colorOf(Palette::textSecondary()));
    }

private:
    bool isTurned_;
};

} // namespace

// Takes its content once, at construction. A change of position, current mode or open state
// reaches the screen by the list making a new row.
KnobModeRow::KnobModeRow(const KnobMode& mode, int position, bool isCurrent, bool isExpanded, QWidget* parent)
    : ControlButton(parent)
    , modeID_(mode.id)
    , isCurrent_(isCurrent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(10);
    QLabel* place =
        themedLabel(QString::number(position), Theme::Typography::footnote, &Palette::textSecondary, this);
    place->setAlignment(Qt::AlignCenter);
    place->setFixedWidth(positionWidth);
    row->addWidget(place);
    tile_ = new PanelIconTile(std::string(mode.function.symbolName()), isCurrent, modeTileSide, this);
    row->addWidget(tile_);
    const QString title = qText(mode.function.title());
    row->addWidget(themedLabel(title,
                               Theme::Typography::body.weighted(isCurrent ? Theme::FontWeight::semibold
                                                                          : Theme::FontWeight::regular),
                               &Palette::textPrimary, this));
    if (isCurrent) {
        row->addWidget(new CurrentModeBadge(this));
    }
    row->addStretch(1);
    row->addSpacing(8 - row->spacing());
    QLabel* sensitivity =
        themedLabel(qText(KnobEditing::sensitivityLabel(mode.sensitivity, L10n::language())),
                    Theme::Typography::caption, &Palette::textSecondary, this);
    row->addWidget(sensitivity);
    row->addWidget(new RowChevron(isExpanded, this));

    // Joins place, title and state into one spoken phrase: with position 2 and a title of Zoom,
    // the current mode reads “Modo 2: Zoom, atual” in the source texts.
    QString spoken = qText(L10n::tr("Modo %d: %@", position, mode.function.title()));
    if (isCurrent) {
        spoken += QStringLiteral(", ") + qTranslated("atual");
    }
    setAccessibleName(spoken);
    setAccessibleValue(this, qTranslated(isExpanded ? "aberto" : "fechado"));
    // Makes Qt emit customContextMenuRequested, which KnobModeList connects to its menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void KnobModeRow::paintEvent(QPaintEvent*) {
    if (controlState().isHovered) {
        QPainter(this).fillRect(rect(), colorOf(Palette::fill()));
    }
}

// Keeps its own copy of the rotation, from which the buttons are enabled. Changes to the mode's
// settings go out through onChange, moves and removal through the two callbacks in moves.
KnobModeDetail::KnobModeDetail(const KnobMode& mode, const KnobRotation& rotation,
                               KnobRotationChange onChange, Moves moves, QWidget* parent)
    : QWidget(parent)
    , modeID_(mode.id)
    , rotation_(rotation)
    , moves_(std::move(moves)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 2, 12, 12);
    column->setSpacing(10);
    settings_ = new KnobModeSettings(mode, rotation, std::move(onChange), this);
    column->addWidget(settings_);
    buttons_ = new QHBoxLayout;
    buttons_->setSpacing(8);
    up_ = new MainIconButton("chevron.up", qTranslated("Mover para cima"), {}, modeButtonSize, this);
    down_ = new MainIconButton("chevron.down", qTranslated("Mover para baixo"), {}, modeButtonSize, this);
    connect(up_, &QAbstractButton::clicked, this, [this] { moves_.move(modeID_, -1); });
    connect(down_, &QAbstractButton::clicked, this, [this] { moves_.move(modeID_, 1); });
    buttons_->addWidget(up_);
    buttons_->addWidget(down_);
    buttons_->addStretch(1);
    column->addLayout(buttons_);
    refreshButtons();
}

// Updates in place, so the settings widget survives a change made in it. rotation_ is set first
// because refreshButtons() reads it.
void KnobModeDetail::showMode(const KnobMode& mode, const KnobRotation& rotation) {
    rotation_ = rotation;
    settings_->showMode(mode, rotation);
    refreshButtons();
}

void KnobModeDetail::refreshButtons() {
    up_->setEnabled(KnobEditing::canMove(modeID_, -1, rotation_));
    down_->setEnabled(KnobEditing::canMove(modeID_, 1, rotation_));
    // The label says why the button is off, so it is made again when that changes.
    const QString label =
        qTranslated(canRemove(rotation_) ? "Remover este modo" : "A lista precisa de pelo menos um modo");
    // The label depends on canRemove() alone, so an equal label means the enabled state is right
    // too and the button can stay.
    if (remove_ && remove_->accessibleName() == label) {
        return;
    }
    // hide() takes the old button off the screen at once, and deleteLater() frees it when the
    // event loop gets there. Going from two modes to one leads here: the label becomes the reason
    // and the new button is off.
    if (remove_) {
        remove_->hide();
        remove_->deleteLater();
    }
    remove_ = new MainIconButton("trash", label,
                                 {.tint = Palette::danger(), .isProminent = false, .isQuiet = false},
                                 modeButtonSize, this);
    remove_->setEnabled(canRemove(rotation_));
    connect(remove_, &QAbstractButton::clicked, this, [this] { moves_.remove(modeID_); });
    buttons_->addWidget(remove_);
}

KnobModeList::KnobModeList(KnobRotation rotation, std::optional<Uuid> currentModeID,
                           KnobRotationChange onChange, UuidGenerator& ids, QWidget* parent)
    : QWidget(parent)
    , rotation_(std::move(rotation))
    , currentModeID_(currentModeID)
    , onChange_(std::move(onChange))
    , ids_(ids) {
    // Opens the current mode at first, or the first mode if none is current; with an empty
    // rotation nothing is open.
    if (currentModeID_) {
        expandedModeID_ = currentModeID_;
    } else if (!rotation_.modes().empty()) {
        expandedModeID_ = rotation_.modes().front().id;
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* header = new QHBoxLayout;
    header->addWidget(new PanelSectionTitle(qTranslated("Modos, em ordem"), this));
    header->addStretch(1);
    addButton_ = new AddModeButton(this);
    connect(addButton_, &QAbstractButton::clicked, this, [this] { openPicker(); });
    header->addWidget(addButton_);
    column->addLayout(header);
    auto* card = new Card(0, this);
    cardRows_ = new QVBoxLayout(card);
    cardRows_->setContentsMargins(0, 0, 0, 0);
    cardRows_->setSpacing(0);
    column->addWidget(card);
    rebuildRows();
}

// Leaves expandedModeID_ alone, so the open mode stays open through a move or an edit. If its id
// is not in the new rotation, no row is open.
void KnobModeList::setRotation(KnobRotation rotation, std::optional<Uuid> currentModeID) {
    rotation_ = std::move(rotation);
    currentModeID_ = currentModeID;
    rebuildRows();
}

void KnobModeList::rebuildRows() {
    // A click on a row reaches this through toggle(), so that row may still be emitting its signal
    // and must not be deleted on the spot. Hiding keeps the old rows from showing beside the new
    // ones until they are freed.
    for (QWidget* widget : rowWidgets_) {
        cardRows_->removeWidget(widget);
        widget->hide();
        widget->deleteLater();
    }
    rowWidgets_.clear();
    rows_.clear();
    dividers_ = 0;
    const KnobMode* expanded = expandedModeID_ ? rotation_.mode(*expandedModeID_) : nullptr;
    // The detail leaves the layout in either case, because it has to go back in right after its
    // row, which may have moved. It is reused while its mode is the open one; otherwise it is
    // dropped and set to null so that the loop makes a new one.
    if (detail_) {
        cardRows_->removeWidget(detail_);
        if (expanded && detail_->modeID() == expanded->id) {
            detail_->showMode(*expanded, rotation_);
        } else {
            detail_->hide();
            detail_->deleteLater();
            detail_ = nullptr;
        }
    }
    int position = 0;
    for (const KnobMode& mode : rotation_.modes()) {
        // Dividers go between rows and not before the first: three modes give two. position is
        // still 0 here for the first mode and is raised to 1 before its row gets it.
        if (position > 0) {
            auto* divider = new PanelRowDivider(0, cardRows_->parentWidget());
            rowWidgets_.push_back(divider);
            cardRows_->addWidget(divider);
            ++dividers_;
        }
        ++position;
        const bool isExpanded = expanded && expanded->id == mode.id;
        auto* row =
            new KnobModeRow(mode, position, currentModeID_ == mode.id, isExpanded, cardRows_->parentWidget());
        // Captures the id by value, as mode refers into rotation_, which setRotation() may replace
        // before the click.
        connect(row, &QAbstractButton::clicked, this, [this, id = mode.id] { toggle(id); });
        connect(row, &QWidget::customContextMenuRequested, this,
                [this, row](const QPoint& at) { menuFor(row)->popup(row->mapToGlobal(at)); });
        rows_.push_back(row);
        rowWidgets_.push_back(row);
        cardRows_->addWidget(row);
        if (isExpanded) {
            // Null here means that this mode was not open before, so a new detail is made and
            // revealed with motion; a reused one goes back into the layout without it.
            if (!detail_) {
                detail_ = new KnobModeDetail(mode, rotation_, onChange_,
                                             {[this](const Uuid& id, int offset) { move(id, offset); },
                                              [this](const Uuid& id) { remove(id); }},
                                             cardRows_->parentWidget());
                revealWithMotion(detail_);
            }
            cardRows_->addWidget(detail_);
            detail_->show();
        }
    }
    refreshAddButton();
}

void KnobModeList::refreshAddButton() {
    const bool full = isFull(rotation_);
    addButton_->setEnabled(!full);
    const QString help =
        full ? qText(L10n::tr("O ciclo tem no máximo %d modos", static_cast<int>(KnobRotation::maxModeCount)))
             : qTranslated("Adicionar modo");
    addButton_->setToolTip(plainToolTip(help));
    addButton_->setAccessibleName(help);
}

// A second click on the open row closes it. A click on another row replaces the id, so opening one
// mode closes the one before.
void KnobModeList::toggle(const Uuid& id) {
    withMotion(Theme::Motion::smooth, [&] {
        expandedModeID_ = expandedModeID_ == id ? std::nullopt : std::optional(id);
        rebuildRows();
    });
}

// Replaces the menu of the previous request, so the list owns one menu at a time. The actions hold
// the mode's id and not the row, which a rebuild could free while the menu is up.
QMenu* KnobModeList::menuFor(const KnobModeRow* row) {
    delete menu_;
    menu_ = new QMenu(this);
    const Uuid id = row->modeID();
    QAction* up = menu_->addAction(qTranslated("Mover para cima"), this, [this, id] { move(id, -1); });
    up->setEnabled(KnobEditing::canMove(id, -1, rotation_));
    QAction* down = menu_->addAction(qTranslated("Mover para baixo"), this, [this, id] { move(id, 1); });
    down->setEnabled(KnobEditing::canMove(id, 1, rotation_));
    menu_->addSeparator();
    QAction* removal = menu_->addAction(qTranslated("Remover"), this, [this, id] { remove(id); });
    removal->setEnabled(canRemove(rotation_));
    return menu_;
}

// Asks canMove() again, since a menu may have been filled from an earlier rotation. A move that is
// not possible is dropped without calling onChange_.
void KnobModeList::move(const Uuid& id, int offset) {
    if (KnobEditing::canMove(id, offset, rotation_)) {
        onChange_(KnobEditing::moving(id, offset, rotation_));
    }
}

// With a single mode left this does nothing, whichever button or menu asked for it.
void KnobModeList::remove(const Uuid& id) {
    if (canRemove(rotation_)) {
        onChange_(KnobEditing::removing(id, rotation_));
    }
}

// Passes the rotation so that kinds already in the cycle are left out, and no current function, so
// no row is marked.
void KnobModeList::openPicker() {
    if (!isFull(rotation_)) {
        popover_.open(addButton_, rotation_, std::nullopt,
                      [this](const KnobFunction& function) { add(function); });
    }
}

void KnobModeList::add(const KnobFunction& function) {
    // Closing hides the popup without freeing it at once, so function, which can refer to the copy
    // held by a picker row's connection, can still be read below.
    popover_.close();
    const KnobRotation added = KnobEditing::adding(function, rotation_, ids_);
    withMotion(Theme::Motion::smooth, [&] {
        // Set before onChange_, so that if the callback leads to setRotation(), the rebuild
        // already opens the new mode. The last mode of the result is taken as the new one.
        expandedModeID_ = added.modes().empty() ? std::nullopt : std::optional(added.modes().back().id);
    });
    onChange_(added);
}

} // namespace kestrune

#include "moc_KnobModeList.cpp"
