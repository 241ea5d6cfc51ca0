#pragma once

// The drawn knob at any size: the knurled rim, the cap, the current mode's symbol and the mode
// dots. The keyboard drawing paints it for its dial; the knob panel shows it as its badge.

#include "VeskUI/Keyboard/KnobFaceStyle.hpp"
#include "VeskUI/Keyboard/Views/KeyboardPalette.hpp"

#include <QRectF>
#include <QWidget>

class QPainter;

namespace kestrune {

// The knob filling the square `rect`; every length a fraction of `unit`.
void paintKnobFace(QPainter& painter, const QRectF& rect, double unit, const KnobFaceLook& look,
                   const KeyboardPalette& palette);

// A bare knob face of one unit square, drawn in the look's and the keyboard's colours.
class KnobFaceView final : public QWidget {
    Q_OBJECT

public:
    KnobFaceView(double unit, QWidget* parent = nullptr);
    void setFace(const KnobFaceLook& look, const KeyboardTones& tones);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double unit_;
    KnobFaceLook look_;
    KeyboardTones tones_;
};

} // namespace kestrune
