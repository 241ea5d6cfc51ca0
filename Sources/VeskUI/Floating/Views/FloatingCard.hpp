#pragma once

// The glass card of every floating display: a tinted surface with a thin rim and a soft shadow,
// inside a transparent margin that leaves the shadow and the accent halo room. The card takes the
// widget's width and the height its content asks for, at the top; displays derive from it and
// draw their content inside `cardRect()`, or lay child widgets out there. In a window cut to the
// card (where nothing composites the desktop) the card is drawn solid.

#include <QWidget>
#include <optional>

class QPainter;
class QPainterPath;

namespace kestrune {

class FloatingCard : public QWidget {
    Q_OBJECT

public:
    // The margin the displays leave around their card; the host places a panel by its card.
    static constexpr double shadowMargin = 30;

    explicit FloatingCard(double cornerRadius, QWidget* parent = nullptr);

    QRectF cardRect() const;
    QPainterPath cardPath() const;
    // What the content asks for, never below the card's minimum.
    QSize sizeHint() const override;

    // Set, it decides the halo and the accent rim whatever the appearance says.
    void setGlowOverride(std::optional<bool> glows);
    bool glows() const;

protected:
    // The card and its content are drawn scaled around the card's centre and faded (an entrance).
    void setPresence(double scale, double opacity);
    // Draws the content over the chrome, in the card's transform.
    virtual void paintContent(QPainter& painter);
    void paintEvent(QPaintEvent* event) override;

private:
    double cornerRadius_;
    std::optional<bool> glowOverride_;
    double scale_ = 1;
    double opacity_ = 1;
};

} // namespace kestrune
