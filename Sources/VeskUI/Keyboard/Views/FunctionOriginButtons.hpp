#pragma once

// The side panels' function-origin buttons, and the chip that says which knob mode is in force now
// and which one follows it.

#include "VeskRules/Knob/KnobModeCue.hpp"
#include "VeskUI/Keyboard/Views/FunctionOriginChoices.hpp"

#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace kestrune {

class MainIconButton;

// Only the buttons whose flag is set are there, in the order customise, return, undo.
class FunctionOriginButtons final : public QWidget {
    Q_OBJECT

public:
    explicit FunctionOriginButtons(FunctionOriginChoices choices, QWidget* parent = nullptr);
    // Each present button; none for an absent one.
    MainIconButton* customizeButton() const { return customize_; }
    MainIconButton* returnButton() const { return return_; }
    MainIconButton* undoButton() const { return undo_; }

private:
    MainIconButton* customize_ = nullptr;
    MainIconButton* return_ = nullptr;
    MainIconButton* undo_ = nullptr;
};

// "Knob: mode" and "Próximo: mode" beside the mode's symbol; empty without a cue.
class KnobModeChip;

// Shows the chip of `cue` first in `column` in the place of the one shown, unless that one says the
// same already; `shown` then names it. A chip without a cue stays hidden.
void showKnobModeChip(QVBoxLayout& column, KnobModeChip*& shown, std::optional<KnobModeCue> cue);

class KnobModeChip final : public QWidget {
    Q_OBJECT

public:
    explicit KnobModeChip(std::optional<KnobModeCue> cue, QWidget* parent = nullptr);
    const std::optional<KnobModeCue>& cue() const { return cue_; }
    // The lines as drawn, in the language in force: the mode's, then the next one's when there is one.
    QString modeLine() const;
    QString nextLine() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont modeFont() const;
    QFont nextFont() const;

    std::optional<KnobModeCue> cue_;
};

} // namespace kestrune
