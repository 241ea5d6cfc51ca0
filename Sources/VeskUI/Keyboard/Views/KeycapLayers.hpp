#pragma once

// One keycap of a drawing whose lights move, painted from layers it keeps: the layers of its
// surface (`KeycapLayer`) are painted into images for the look they show when that look is
// painted a second time, and each paint after that draws those images with only the light's parts
// (the underglow, the tint) painted anew between them; a look painted once costs what a keycap
// painted straight costs. A look is what the key shows with its light's colours taken out (not whether
// it is tinted), at its place and unit, at the painter's scale and opacity. A key keeps its last
// few looks, for a light that crosses back and forth between two of them (a legend that turns
// light on a bright key).

#include "VeskUI/Keyboard/KeycapStyle.hpp"
#include "VeskUI/Keyboard/Views/KeycapPainting.hpp"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <optional>
#include <variant>
#include <vector>

class QPainter;

namespace kestrune {

class KeycapLayers {
public:
    using Look = std::variant<LightKeycapLook, ConfigurableKeycapLook>;

    // Paints the keycap at `rect` as `paintKeycap` paints `surface`, which shows `look`. A look with
    // an added brightness, which lays itself over what is beneath, or a painter that does not draw
    // square to its device, is painted straight.
    void paint(QPainter& painter, const QRectF& rect, double unit, const Look& look,
               const KeycapSurface& surface);
    void clear() { made_.clear(); }

private:
    struct Key {
        Look look;
        double press = 0;
        QRectF rect;
        double unit = 0;
        double ratio = 1;
        double opacity = 1;
        bool operator==(const Key&) const = default;
    };
    // One image of layers painted together, and the light's part that comes after it.
    struct Segment {
        QImage image;
        std::optional<KeycapLayer> lightAfter;
    };
    struct Made {
        Key key;
        QPointF origin;
        // None until the look is painted again.
        std::vector<Segment> segments;
    };

    static Made make(QPainter& painter, const Key& key, const KeycapSurface& surface);

    // The most recently painted first.
    std::vector<Made> made_;
};

} // namespace kestrune
