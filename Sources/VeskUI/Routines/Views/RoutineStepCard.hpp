#pragma once

// One step of the routine being edited: its place and kind, moving it up or down, removing it, the
// editor of its kind and what it still lacks. Its handle drags the step's token, and the whole card
// takes a dropped one. The card changes nothing itself: every edit, move, removal and drop goes to
// its owner, which gives it the step back in place.

#include "VeskUI/Routines/RoutineDraft.hpp"

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class QLabel;

namespace kestrune {

class AppServices;
class MainIconButton;
class MainModel;
class RoutineStepFields;
class SymbolMark;

// Starts the drag of a step's token.
class StepDragHandle final : public QWidget {
    Q_OBJECT

public:
    explicit StepDragHandle(QWidget* parent = nullptr);
    void setStepID(const Uuid& id) { stepID_ = id; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Uuid stepID_;
    std::optional<QPoint> pressedAt_;
};

class RoutineStepCard final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(const RoutineStep&)> onChange;
        std::function<void(int offset)> onMove; // -1 up, +1 down
        std::function<void()> onRemove;
        std::function<void(const Uuid& droppedStepID)> onDropStep;
    };

    RoutineStepCard(const RoutineDraft::Step& step, AppServices& services, MainModel& model, Actions actions,
                    QWidget* parent = nullptr);

    // Shows the step at its place, counted from 1, with what it lacks.
    void display(int number, const RoutineDraft::Step& step, const std::optional<std::string>& problem,
                 bool canMoveUp, bool canMoveDown);

    const Uuid& stepID() const { return stepID_; }
    bool isDropTarget() const { return isDropTarget_; }
    // The border: 2 pt of the accent while a step is dragged over the card, else 1 pt hairline.
    double borderWidth() const { return isDropTarget_ ? 2 : 1; }

    RoutineStepFields* fields() const { return fields_; }
    MainIconButton* moveUpButton() const { return moveUp_; }
    MainIconButton* moveDownButton() const { return moveDown_; }
    MainIconButton* removeButton() const { return remove_; }
    StepDragHandle* dragHandle() const { return handle_; }
    QLabel* numberLabel() const { return number_; }
    // Hidden while the step lacks nothing.
    QWidget* problemLine() const { return problemLine_; }
    QLabel* problemText() const { return problemText_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setDropTarget(bool isDropTarget);

    Uuid stepID_;
    Actions actions_;
    bool isDropTarget_ = false;
    StepDragHandle* handle_;
    QLabel* number_;
    SymbolMark* kindSymbol_;
    QLabel* kindTitle_;
    MainIconButton* moveUp_;
    MainIconButton* moveDown_;
    MainIconButton* remove_;
    RoutineStepFields* fields_;
    QWidget* problemLine_;
    QLabel* problemText_;
};

} // namespace kestrune
