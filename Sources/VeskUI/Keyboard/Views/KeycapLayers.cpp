#include "VeskUI/Keyboard/Views/KeycapLayers.hpp"

#include "VeskUI/Design/Views/DeviceLayer.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PixelLayers.hpp"

#include <QPainter>
#include <algorithm>
#include <memory>
#include <type_traits>

namespace kestrune {

namespace {

// The looks a key keeps.
constexpr std::size_t keptLooks = 3;

// The look with its light's colours taken out: the layers do not show them.
KeycapLayers::Look withoutLight(KeycapLayers::Look look) {
    std::visit(
        [](auto& shown) {
            shown.colors.underglow = clearTone;
            if (shown.colors.tint) {
                shown.colors.tint = clearTone;
            }
            if constexpr (std::is_same_v<std::decay_t<decltype(shown)>, LightKeycapLook>) {
                shown.legend = clearTone;
            }
        },
        look);
    return look;
}

// What the light paints, part by part.
KeycapLayers::LightTones lightTones(const KeycapSurface& surface) {
    KeycapLayers::LightTones tones;
    std::ranges::transform(keycapLayers, tones.begin(),
                           [&](KeycapLayer after) { return keycapLightTone(after, surface); });
    return tones;
}

} // namespace

void KeycapLayers::paint(QPainter& painter, const QRectF& rect, double unit, const Look& look,
                         const KeycapSurface& surface) {
    const std::optional<DeviceLayer> device = DeviceLayer::under(painter, rect);
    if (surface.brightness > 0 || !device) {
        paintKeycap(painter, rect, unit, surface);
        return;
    }
    const Key key{withoutLight(look), surface.press, rect, unit, device->ratio(), painter.opacity()};
    const auto found = std::ranges::find(made_, key, &Made::key);
    if (found == made_.end()) {
        // A look painted once may be the only one (a first paint, a look that does not come
        // back): its layers are made when it is painted again.
        if (made_.size() == keptLooks) {
            made_.pop_back();
        }
        made_.insert(made_.begin(), Made{key, {}, std::nullopt, {}, {}});
        paintKeycap(painter, rect, unit, surface);
        return;
    }
    std::rotate(made_.begin(), found, found + 1);
    Made& made = made_.front();
    if (!made.flattened) {
        made = make(painter, key, surface);
    }
    if (!framed_ || framed_->first != key || framed_->second != lightTones(surface)) {
        layTogether(made, surface);
        framed_.emplace(key, lightTones(surface));
    }
    painter.save();
    painter.setOpacity(1);
    painter.drawImage(made.origin, frame_);
    painter.restore();
}

void KeycapLayers::layTogether(const Made& made, const KeycapSurface& surface) {
    const FlattenedLayers& flattened = *made.flattened;
    if (frame_.size() != flattened.size() || frame_.devicePixelRatio() != made.key.ratio) {
        frame_ = QImage(flattened.size(), QImage::Format_ARGB32_Premultiplied);
        frame_.setDevicePixelRatio(made.key.ratio);
    }
    const auto premultiplied = [&](KeycapLayer after) {
        return qPremultiply(colorOf(keycapLightTone(after, surface)).rgba());
    };
    flattened.lay(frame_, {premultiplied(KeycapLayer::shadow), premultiplied(KeycapLayer::side)});
    if (!made.ink.isNull()) {
        layColorOver(frame_, made.inkAt, made.ink, colorOf(keycapLightTone(KeycapLayer::top, surface)));
    }
}

// The layers are painted on the device's pixels where the painter would have painted them, each
// light part's mask as that part painted in white; all but the legend's ink, which lies over
// everything, are flattened together.
KeycapLayers::Made KeycapLayers::make(QPainter& painter, const Key& key, const KeycapSurface& surface) {
    const DeviceLayer device = *DeviceLayer::under(painter, keycapPaintedBounds(key.rect, key.unit));
    Made made{key, device.origin(), std::nullopt, {}, {}};
    const auto layerOnto = [&](QImage& image) {
        return device.paintOnto(image, QImage::Format_ARGB32_Premultiplied, painter, key.opacity);
    };
    KeycapSurface white = surface;
    white.colors.underglow = Tone{1, 1, 1, 1};
    if (white.colors.tint) {
        white.colors.tint = Tone{1, 1, 1, 1};
    }
    white.legendInk = Tone{1, 1, 1, 1};
    // The glow's colour is the first source, the tint's the second.
    const auto sourceOf = [](KeycapLayer after) { return after == KeycapLayer::shadow ? 0u : 1u; };
    // Room for every layer and mask, as the steps point into it.
    std::vector<QImage> images;
    images.reserve(2 * keycapLayers.size());
    std::vector<FlattenedLayers::Step> steps;
    for (const KeycapLayer part : keycapLayers) {
        paintKeycapLayer(*layerOnto(images.emplace_back()), part, key.rect, key.unit, surface);
        steps.emplace_back(FlattenedLayers::Image{&images.back()});
        if (!paintsKeycapLight(part, surface)) {
            continue;
        }
        QImage& mask = part == KeycapLayer::top ? made.ink : images.emplace_back();
        paintKeycapLight(*layerOnto(mask), part, key.rect, key.unit, white);
        if (part != KeycapLayer::top) {
            steps.emplace_back(FlattenedLayers::Light{sourceOf(part), &mask});
        }
    }
    made.flattened.emplace(images.front().size(), steps);
    if (!made.ink.isNull()) {
        // A key without a legend (the space bar) lays no ink at all.
        const QRect painted = paintedRect(made.ink);
        made.inkAt = painted.topLeft();
        made.ink = painted.isEmpty() ? QImage() : made.ink.copy(painted);
    }
    return made;
}

} // namespace kestrune
