#pragma once

// The glass card of every floating display: a tinted surface with a thin rim and a soft shadow,
// inside a transparent margin that leaves the shadow room. Displays derive from it and lay their
// content out inside `cardRect()`.

#include <QWidget>

class QPainterPath;

namespace kestrune {

class FloatingCard : public QWidget {
    Q_OBJECT

public:
    // The margin the displays leave around their card for its shadow.
    static constexpr double shadowMargin = 30;

    FloatingCard(double cornerRadius, double margin, QWidget* parent = nullptr);

    QRectF cardRect() const;
    QPainterPath cardPath() const;
    double margin() const { return margin_; }
    // What the content asks for, never below the card's minimum.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double cornerRadius_;
    double margin_;
};

} // namespace kestrune
