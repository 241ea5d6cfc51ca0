#pragma once

// One keycap of a drawing whose lights move, painted from layers it keeps: the layers of its
// surface (`KeycapLayer`) are painted into images for the look they show when that look is
// painted a second time, with a mask of each of the light's parts between them (the underglow, the
// tint, the legend's ink), and flattened together (`FlattenedLayers`, the glow's colour and the
// tint's its two sources); each paint after that lays them in the light's colours into one image
// of the key, the legend's ink over it, without a painter, and draws it. A look painted once costs
// what a keycap painted straight costs. A look is what the key shows with its light's colours
// taken out (not whether it is tinted), at its place and unit, at the painter's scale and opacity.
// A key keeps its last few looks, for a light that crosses back and forth between two of them.
// Keys whose faces carry no content of their own share their layers (`SharedKeycapLayers`) with
// every key of their size and look; each inks its own legend.

#include "VeskUI/Design/Views/FlattenedLayers.hpp"
#include "VeskUI/Keyboard/KeycapStyle.hpp"
#include "VeskUI/Keyboard/Views/KeycapPainting.hpp"
#include "VeskUI/Keyboard/Views/SharedKeycapLayers.hpp"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace kestrune {

class KeycapLayers {
public:
    using Look = SharedKeycapLayers::Look;

    // Paints the keycap at `rect` as `paintKeycap` paints `surface`, which shows `look`. A look with
    // an added brightness, which lays itself over what is beneath, or a painter that does not draw
    // square to its device, is painted straight.
    void paint(QPainter& painter, const QRectF& rect, double unit, const Look& look,
               const KeycapSurface& surface, SharedKeycapLayers& shared);
    // The colours of the light's parts, after each layer.
    using LightTones = std::array<Tone, keycapLayers.size()>;

    void clear() {
        made_.clear();
        frame_ = QImage();
        framed_.reset();
    }

private:
    // The look's shape, and where its image lies in the painter's coordinates.
    struct Key {
        SharedKeycapLayers::Shape shape;
        QPointF origin;
        bool operator==(const Key&) const = default;
    };
    struct Made {
        Key key;
        // None until the look is painted again, by this key or one it shares its layers with:
        // every layer and the glow and tint between them, and the legend's ink over them, where
        // and how much it covers in white.
        std::shared_ptr<const FlattenedLayers> flattened;
        QImage ink;
        QPoint inkAt;
    };

    // The layers of `made` (another key's `layers` when there are some, else painted and flattened
    // here and kept in `shared`), and its ink.
    static void make(Made& made, QPainter& painter, const QRectF& rect, const KeycapSurface& surface,
                     std::shared_ptr<const FlattenedLayers> layers, SharedKeycapLayers* shared);
    // The layers and the light's parts in the surface's colours, laid together into `frame_`.
    void layTogether(const Made& made, const KeycapSurface& surface);

    // The most recently painted first.
    std::vector<Made> made_;
    // The key as the last paint showed it, with the light it was laid in: painted again in that
    // light (a neighbour's light changed), it is drawn as it is.
    QImage frame_;
    std::optional<std::pair<Key, LightTones>> framed_;
};

} // namespace kestrune
