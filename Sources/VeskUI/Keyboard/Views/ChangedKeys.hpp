#pragma once

// The list of what the edited profile changes: a heading with an explanation and the undo of every
// change (asked first), and one row per control that opens its panel and, for the profile's own
// changes, undoes it. Neither reads the store: the overview builds them again on every change.

#include "VeskUI/Design/Views/HoverRow.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Keyboard/ConfiguredSummary.hpp"

#include <QWidget>
#include <functional>
#include <string>

class QAbstractButton;

class QLabel;

namespace kestrune {

class WindowConfirmation;

// How a row is read out: "F5, title", then "Todos" when it comes from all apps and the colour.
std::string changedKeyRowLabel(const ConfiguredControl& control);

class ChangedKeysHeader final : public QWidget {
    Q_OBJECT

public:
    ChangedKeysHeader(bool canUndoAll, std::function<void()> undoAll, QWidget* parent = nullptr);
    // Present only while some change can be undone.
    PillButton* undoAllButton() const { return undoAllButton_; }
    // The question on screen, none while it is not asked.
    WindowConfirmation* confirmation() const { return confirmation_; }

private:
    void confirm();

    std::function<void()> undoAll_;
    PillButton* undoAllButton_ = nullptr;
    WindowConfirmation* confirmation_ = nullptr;
};

class ChangedKeyRow final : public HoverRow {
    Q_OBJECT

public:
    ChangedKeyRow(ConfiguredControl control, bool canUndo, std::function<void()> select,
                  std::function<void()> undo, QWidget* parent = nullptr);
    const ConfiguredControl& control() const { return control_; }
    QAbstractButton* selectButton() const { return selectButton_; }
    // Present only when the change is the profile's own.
    PillButton* undoButton() const { return undoButton_; }
    // The globe and "Todos" of a function that comes from all apps; null otherwise.
    QWidget* globalTag() const { return globalTag_; }
    QLabel* title() const { return title_; }
    // The width at which the row shows its whole title; narrower, the title is cut at its end.
    int wholeWidth() const;

private:
    ConfiguredControl control_;
    QAbstractButton* selectButton_;
    QLabel* title_;
    PillButton* undoButton_ = nullptr;
    QWidget* globalTag_ = nullptr;
};

} // namespace kestrune
