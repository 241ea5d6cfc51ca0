#pragma once

// A glow whose colour changes from frame to frame (a simulated light under a cap), kept as its
// coverage on the device's pixels it covers: painted straight the first time it is shown, in white
// into the coverage the second time, and after that laid in each frame's colour through it and
// drawn one pixel onto one, without painting or scaling its blur again. The colour laid last is
// kept, so a glow whose light stands still is drawn as it is. Anew when the bounds, the painter's
// scale or its opacity change; a painter that does not draw square to its device is painted on
// straight.

#include "VeskUI/Design/Tone.hpp"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <functional>
#include <optional>

class QPainter;

namespace kestrune {

class KeptGlow {
public:
    // Paints what `paint` paints in `tone`, all of it within `bounds`; `paint` paints in the tone
    // it is given.
    void paint(QPainter& painter, const QRectF& bounds, const Tone& tone,
               const std::function<void(QPainter&, const Tone&)>& paint);
    // Forgets the coverage, for a change that the bounds do not tell (the look's shapes).
    void clear();

private:
    struct Shown {
        QRectF bounds;
        double ratio = 1;
        double opacity = 1;
        bool operator==(const Shown&) const = default;
    };

    std::optional<Shown> shown_;
    // The coverage in white, cut to what it covers, and where it lies in the painter's coordinates.
    QImage coverage_;
    QPointF origin_;
    // The coverage in the tone laid last.
    QImage tinted_;
    std::optional<Tone> tintedTone_;
};

} // namespace kestrune
