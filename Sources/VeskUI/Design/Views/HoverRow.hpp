#pragma once

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>
#include <optional>

namespace kestrune {

// A row of a list that lights up while the pointer is over it: a rounded rectangle, or a capsule,
// filled with the hover fill then and with its resting fill otherwise (none leaves it clear),
// outlined with a hairline when asked.
class HoverRow : public QWidget {
    Q_OBJECT

public:
    struct Look {
        // None draws a capsule.
        std::optional<double> cornerRadius;
        ToneSource restingFill = nullptr;
        bool isOutlined = false;
    };

    explicit HoverRow(Look look, QWidget* parent = nullptr);
    bool isHovering() const { return isHovering_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
    bool isHovering_ = false;
};

// The part of a hover row that takes its click: it draws nothing, the row lights up for it, and it
// is as large as what it holds.
class HoverRowButton final : public ControlButton {
    Q_OBJECT

public:
    using ControlButton::ControlButton;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kestrune
