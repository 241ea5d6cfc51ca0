#pragma once

// The flattened layers of keycaps that paint the same pixels, made once for all of them: keys of one
// size and look whose caps lie at the same place within their device pixels (in a drawing whose keys
// start on whole points, every key of a size) differ only in their legends, which each key inks
// apart. A lit row of keys, or a whole keyboard taking a new look at once, makes a look's layers once
// a size instead of once a key. The layers live as long as a key lays them; the shapes last painted
// are remembered, so that a shape's second paint, by whichever key, makes its layers, and those no
// key lays any more are forgotten first.

#include "VeskUI/Keyboard/KeycapStyle.hpp"

#include <QPointF>
#include <QSizeF>
#include <memory>
#include <variant>
#include <vector>

namespace kestrune {

class FlattenedLayers;

class SharedKeycapLayers {
public:
    using Look = std::variant<LightKeycapLook, ConfigurableKeycapLook>;

    // What a key's layers show: its look with the light's colours taken out and its press; the
    // size of its cap and where the cap lies within the layers' image, in points (which give the
    // image's size); the painter's scale and opacity.
    struct Shape {
        Look look;
        double press = 0;
        QSizeF cap;
        QPointF capAt;
        double unit = 0;
        double ratio = 1;
        double opacity = 1;
        bool operator==(const Shape&) const = default;
    };

    // The layers a key made for `shape`, while a key still lays them.
    std::shared_ptr<const FlattenedLayers> layersOf(const Shape& shape);
    // Whether a key painted `shape` before; remembers that one does now.
    bool notePainted(const Shape& shape);
    void keep(const Shape& shape, const std::shared_ptr<const FlattenedLayers>& layers);
    void clear() { shapes_.clear(); }

private:
    struct Kept {
        Shape shape;
        std::weak_ptr<const FlattenedLayers> layers;
    };

    // The entry of `shape`, the most recently painted first; none when it is not remembered.
    Kept* find(const Shape& shape);
    Kept& remember(const Shape& shape);

    std::vector<Kept> shapes_;
};

} // namespace kestrune
