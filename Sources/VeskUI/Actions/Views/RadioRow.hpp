#pragma once

// A row of a one-choice list: a radio mark, an optional symbol and a title; the whole row takes the
// click and only the mark shows the choice.

#include "VeskUI/Design/Views/Kit.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kestrune {

class RadioRow final : public ControlButton {
    Q_OBJECT

public:
    // `title` is shown as written.
    RadioRow(QString title, std::optional<std::string> symbolName, bool isSelected,
             std::function<void()> onPick, QWidget* parent = nullptr);
    bool isSelected() const { return isSelected_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    std::optional<std::string> symbolName_;
    bool isSelected_;
};

} // namespace kestrune
