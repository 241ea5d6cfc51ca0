#pragma once

// One keycap of a drawing whose lights move, painted from layers it keeps: the layers of its
// surface (`KeycapLayer`) are painted into images for the look they show when that look is
// painted a second time, with a mask of each of the light's parts between them (the underglow, the
// tint, the legend's ink); each paint after that lays the images and the masks in the light's
// colours together into one image of the key, without a painter, and draws it. A look painted once
// costs what a keycap painted straight costs. A look is what the key shows with its light's colours
// taken out (not whether it is tinted), at its place and unit, at the painter's scale and opacity.
// A key keeps its last few looks, for a light that crosses back and forth between two of them.
// What a later layer covers opaquely is not laid beneath it.

#include "VeskUI/Design/Views/PixelLayers.hpp"
#include "VeskUI/Keyboard/KeycapStyle.hpp"
#include "VeskUI/Keyboard/Views/KeycapPainting.hpp"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <array>
#include <optional>
#include <utility>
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
    // The colours of the light's parts, after each layer.
    using LightTones = std::array<Tone, keycapLayers.size()>;

    void clear() {
        made_.clear();
        frame_ = QImage();
        framed_.reset();
    }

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
    // One image of layers painted together, and the light's part that comes after it: where that
    // part paints, and how much, in white. Premultiplied ARGB32 rather than a byte a pixel: the
    // pass through it then goes eight pixels at a time, where through bytes it goes thirty-two at
    // a time and the short runs beside a cap (under sixteen pixels) one pixel at a time.
    struct Segment {
        QImage image;
        std::optional<KeycapLayer> lightAfter;
        QImage lightMask;
        // Where the image and the mask lie in the key's image: what is clear around them is cut
        // off, but for the first image, which the key's image starts from.
        QPoint imageAt, maskAt;
        // By row of the key's image: the columns that a later segment's image covers opaquely,
        // which this image and its light part need not lay (the cap's side hides the underglow
        // under it, its face the side's tint).
        std::vector<ColumnSpan> hiddenByLater;
    };
    struct Made {
        Key key;
        QPointF origin;
        // None until the look is painted again.
        std::vector<Segment> segments;
    };

    static Made make(QPainter& painter, const Key& key, const KeycapSurface& surface);
    // The segments and the light's parts in the surface's colours, laid together into `frame_`.
    void layTogether(const Made& made, const KeycapSurface& surface);

    // The most recently painted first.
    std::vector<Made> made_;
    // The key as the last paint showed it, with the light it was laid in: painted again in that
    // light (a neighbour's light changed), it is drawn as it is.
    QImage frame_;
    std::optional<std::pair<Key, LightTones>> framed_;
};

} // namespace kestrune
