/*
 * Shows one routine step as a card with a drag handle, move and remove buttons, the fields of its
 * kind and a line for its problem. The card changes no draft itself: clicks, edits and drops leave
 * through the Actions callbacks, and display brings new state in. A drag starts in StepDragHandle,
 * which packs the step's identifier into a StepDragToken; the card under the drop decodes it and
 * hands it to onDropStep.
 */
#include "VeskUI/Routines/Views/RoutineStepCard.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskRules/Routines/RoutineStepPresentation.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Routines/RoutinesStrings.hpp"
#include "VeskUI/Routines/StepDragToken.hpp"
#include "VeskUI/Routines/Views/RoutineStepEditors.hpp"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr int stepCardPadding = 12;
constexpr int stepCardSpacing = 8;
constexpr int stepProblemSpacing = 4;
constexpr double stepCardRadius = 14;
constexpr double stepCardButtonSize = 26;
constexpr double stepHandleWidth = 22;
constexpr double stepHandleSymbolSize = 13;
constexpr double stepKindSymbolSize = 16;

// The handle writes and the cards read through this one string, so the two sides cannot disagree
// on the type. It is converted once, at first use.
const QString& stepTokenType() {
    static const QString type = qText(StepDragToken::mimeType);
    return type;
}

// The identifier a dragged payload carries, when it is one of our step tokens.
std::optional<Uuid> droppedStepID(const QMimeData* payload) {
    if (payload == nullptr || !payload->hasFormat(stepTokenType())) {
        return std::nullopt;
    }
    // The view passed to decode borrows these bytes, so they are held in a local that outlives the
    // call. A payload of the right type that does not decode gives no identifier, the same as a
    // foreign one.
    const QByteArray bytes = payload->data(stepTokenType());
    const auto token = StepDragToken::decode(std::string_view(bytes.constData(), bytes.size()));
    return token ? std::optional(token->id) : std::nullopt;
}

} // namespace

StepDragHandle::StepDragHandle(QWidget* parent)
    : QWidget(parent) {
    setToolTip(plainToolTip(qTranslated(RoutinesStrings::dragToReorder)));
    setCursor(Qt::OpenHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

QSize StepDragHandle::sizeHint() const {
    return {static_cast<int>(stepHandleWidth), static_cast<int>(stepHandleWidth)};
}

void StepDragHandle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawSymbol(painter, rect(), "line.3.horizontal", stepHandleSymbolSize, colorOf(Palette::textTertiary()));
}

void StepDragHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Kept in the handle's own coordinates, as the start from which mouseMoveEvent measures
        // the distance.
        pressedAt_ = event->position().toPoint();
    }
}

void StepDragHandle::mouseMoveEvent(QMouseEvent* event) {
    // A drag needs a recorded press, the left button still down and enough travel, so a shaky
    // click does not start one. The travel adds both axes: with a start distance of 10, moving 6
    // across and 3 down gives 9 and waits, while 6 and 4 gives 10 and starts.
    if (!pressedAt_ || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - *pressedAt_).manhattanLength() < QApplication::startDragDistance()) {
        return;
    }
    // Cleared before exec, which blocks until the drag ends and takes the mouse release with it.
    // Otherwise the old press would still count afterwards.
    pressedAt_.reset();
    auto* payload = new QMimeData;
    payload->setData(stepTokenType(), QByteArray::fromStdString(StepDragToken{stepID_}.encoded()));
    auto* drag = new QDrag(this);
    // The drag takes ownership of the payload here, so it is not deleted by hand.
    drag->setMimeData(payload);
    drag->setPixmap(grab());
    drag->exec(Qt::MoveAction);
}

// The callbacks are moved into actions_, so fields_ reads onChange from the member and not from
// the emptied parameter. Members are initialised in declaration order, so actions_ must be
// declared before fields_, and problemLine_ before problemText_, which it parents. The kind's
// symbol and the fields are chosen only here, so a card has to stay with a step of the same kind.
RoutineStepCard::RoutineStepCard(const RoutineDraft::Step& step, AppServices& services, MainModel& model,
                                 Actions actions, QWidget* parent)
    : QWidget(parent)
    , stepID_(step.id)
    , actions_(std::move(actions))
    , handle_(new StepDragHandle(this))
    , number_(themedLabel({}, Theme::Typography::footnote, Palette::textSecondary, this))
    , kindSymbol_(new SymbolMark(std::string(RoutineStepPresentation::symbolName(step.step)),
                                 stepKindSymbolSize, Palette::accentBright, this))
    , kindTitle_(themedLabel({}, Theme::Typography::headline, Palette::textPrimary, this))
    , moveUp_(new MainIconButton("chevron.up", qTranslated("Mover para cima"), {}, stepCardButtonSize, this))
    , moveDown_(
          new MainIconButton("chevron.down", qTranslated("Mover para baixo"), {}, stepCardButtonSize, this))
    , remove_(new MainIconButton("trash", qTranslated(RoutinesStrings::removeStep),
                                 {.tint = Palette::danger()}, stepCardButtonSize, this))
    , fields_(RoutineStepFields::make(step.step, services, model, actions_.onChange, this))
    , problemLine_(new QWidget(this))
    , problemText_(themedLabel({}, Theme::Typography::caption, Palette::caution, problemLine_)) {
    setAcceptDrops(true);
    setAttribute(Qt::WA_Hover);
    number_->setAccessibleName({});

    auto* header = new QHBoxLayout;
    header->setSpacing(stepCardSpacing);
    header->addWidget(handle_);
    header->addWidget(number_);
    header->addWidget(kindSymbol_);
    header->addWidget(kindTitle_);
    header->addStretch();
    header->addWidget(moveUp_);
    header->addWidget(moveDown_);
    header->addWidget(remove_);

    auto* problemRow = new QHBoxLayout(problemLine_);
    problemRow->setContentsMargins(0, 0, 0, 0);
    problemRow->setSpacing(stepProblemSpacing);
    problemRow->addWidget(new SymbolMark("exclamationmark.triangle.fill", Theme::Typography::caption.size,
                                         Palette::caution, problemLine_),
                          0, Qt::AlignTop);
    problemText_->setWordWrap(true);
    problemRow->addWidget(problemText_, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(stepCardPadding, stepCardPadding, stepCardPadding, stepCardPadding);
    column->setSpacing(stepCardSpacing);
    column->addLayout(header);
    column->addWidget(fields_);
    column->addWidget(problemLine_);

    // The argument is an offset from the step's present place: -1 is one place up, 1 one place
    // down.
    connect(moveUp_, &QAbstractButton::clicked, this, [this] { actions_.onMove(-1); });
    connect(moveDown_, &QAbstractButton::clicked, this, [this] { actions_.onMove(1); });
    connect(remove_, &QAbstractButton::clicked, this, [this] { actions_.onRemove(); });
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    // Fills the texts and gives the handle its identifier, so that a drag carries the right step
    // from the start. The number 1 and the disabled moves are provisional until display is called
    // with the step's real place.
    display(1, step, std::nullopt, false, false);
}

// Brings the existing widgets up to date instead of rebuilding them. The number is shown as given,
// so the caller counts from 1. The card and its handle get the identifier together, since a drag
// sends the handle's copy.
void RoutineStepCard::display(int number, const RoutineDraft::Step& step,
                              const std::optional<std::string>& problem, bool canMoveUp, bool canMoveDown) {
    stepID_ = step.id;
    handle_->setStepID(step.id);
    const QString kindTitle = qText(RoutineStepPresentation::kindTitle(step.step));
    number_->setText(QString::number(number));
    kindTitle_->setText(kindTitle);
    setAccessibleName(qText(L10n::tr(RoutinesStrings::stepLabel, number, kindTitle.toStdString())));
    moveUp_->setEnabled(canMoveUp);
    moveDown_->setEnabled(canMoveDown);
    fields_->display(step.step, problem.has_value());
    // Presence decides, not the text: a problem holding an empty string would still show the line
    // with its triangle.
    problemLine_->setVisible(problem.has_value());
    problemText_->setText(qText(problem.value_or("")));
}

void RoutineStepCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = roundedPath(QRectF(rect()), stepCardRadius);
    painter.fillPath(shape, colorOf(Palette::fill()));
    strokeInside(painter, shape, colorOf(isDropTarget_ ? Palette::accent() : Palette::hairline()),
                 borderWidth());
}

void RoutineStepCard::dragEnterEvent(QDragEnterEvent* event) {
    // Accepting the enter is what lets the later drop reach this card. The token is not compared
    // with the card's own step, so onDropStep can receive that step's identifier too.
    if (droppedStepID(event->mimeData())) {
        event->acceptProposedAction();
        setDropTarget(true);
    } else {
        event->ignore();
    }
}

void RoutineStepCard::dragLeaveEvent(QDragLeaveEvent*) {
    setDropTarget(false);
}

void RoutineStepCard::dropEvent(QDropEvent* event) {
    // Qt sends no leave event after a drop, so the highlight has to be taken off here as well.
    setDropTarget(false);
    const auto dropped = droppedStepID(event->mimeData());
    if (!dropped) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Comes last, so neither the event nor the card is used once the receiver has acted on the
    // drop.
    actions_.onDropStep(*dropped);
}

void RoutineStepCard::setDropTarget(bool isDropTarget) {
    // Repaints only on a real change, since the flag affects nothing but the border colour.
    if (isDropTarget_ != isDropTarget) {
        isDropTarget_ = isDropTarget;
        update();
    }
}

} // namespace kestrune

#include "moc_RoutineStepCard.cpp"
