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
                         const KeycapSurface& surface, SharedKeycapLayers& shared) {
    const std::optional<DeviceLayer> device = DeviceLayer::under(painter, keycapPaintedBounds(rect, unit));
    if (surface.brightness > 0 || !device) {
        paintKeycap(painter, rect, unit, surface);
        return;
    }
    const Key key{{withoutLight(look), surface.press, rect.size(), rect.topLeft() - device->origin(), unit,
                   device->ratio(), painter.opacity()},
                  device->origin()};
    // A face with content of its own paints it into the key's layers, which no other key shares.
    SharedKeycapLayers* const sharing = surface.content ? nullptr : &shared;
    const auto found = std::ranges::find(made_, key, &Made::key);
    const bool isNew = found == made_.end();
    if (isNew) {
        if (made_.size() == keptLooks) {
            made_.pop_back();
        }
        made_.insert(made_.begin(), Made{key, nullptr, {}, {}});
    } else {
        std::rotate(made_.begin(), found, found + 1);
    }
    Made& made = made_.front();
    if (!made.flattened) {
        std::shared_ptr<const FlattenedLayers> layers =
            sharing != nullptr ? sharing->layersOf(key.shape) : nullptr;
        // A look painted once may be the only one (a first paint, a look that does not come
        // back): its layers are made when it is painted again, by this key or another.
        if (!layers && isNew && (sharing == nullptr || !sharing->notePainted(key.shape))) {
            paintKeycap(painter, rect, unit, surface);
            return;
        }
        make(made, painter, rect, surface, std::move(layers), sharing);
    }
    if (!framed_ || framed_->first != key || framed_->second != lightTones(surface)) {
        layTogether(made, surface);
        framed_.emplace(key, lightTones(surface));
    }
    painter.save();
    painter.setOpacity(1);
    painter.drawImage(key.origin, frame_);
    painter.restore();
}

void KeycapLayers::layTogether(const Made& made, const KeycapSurface& surface) {
    const FlattenedLayers& flattened = *made.flattened;
    if (frame_.size() != flattened.size() || frame_.devicePixelRatio() != made.key.shape.ratio) {
        frame_ = QImage(flattened.size(), QImage::Format_ARGB32_Premultiplied);
        frame_.setDevicePixelRatio(made.key.shape.ratio);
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
void KeycapLayers::make(Made& made, QPainter& painter, const QRectF& rect, const KeycapSurface& surface,
                        std::shared_ptr<const FlattenedLayers> layers, SharedKeycapLayers* shared) {
    const SharedKeycapLayers::Shape& shape = made.key.shape;
    const DeviceLayer device = *DeviceLayer::under(painter, keycapPaintedBounds(rect, shape.unit));
    const auto layerOnto = [&](QImage& image) {
        return device.paintOnto(image, QImage::Format_ARGB32_Premultiplied, painter, shape.opacity);
    };
    KeycapSurface white = surface;
    white.colors.underglow = Tone{1, 1, 1, 1};
    if (white.colors.tint) {
        white.colors.tint = Tone{1, 1, 1, 1};
    }
    white.legendInk = Tone{1, 1, 1, 1};
    made.flattened = std::move(layers);
    if (!made.flattened) {
        // The glow's colour is the first source, the tint's the second.
        const auto sourceOf = [](KeycapLayer after) { return after == KeycapLayer::shadow ? 0u : 1u; };
        // Room for every layer and mask, as the steps point into it.
        std::vector<QImage> images;
        images.reserve(2 * keycapLayers.size());
        std::vector<FlattenedLayers::Step> steps;
        for (const KeycapLayer part : keycapLayers) {
            paintKeycapLayer(*layerOnto(images.emplace_back()), part, rect, shape.unit, surface);
            steps.emplace_back(FlattenedLayers::Image{&images.back()});
            if (part != KeycapLayer::top && paintsKeycapLight(part, surface)) {
                QImage& mask = images.emplace_back();
                paintKeycapLight(*layerOnto(mask), part, rect, shape.unit, white);
                steps.emplace_back(FlattenedLayers::Light{sourceOf(part), &mask});
            }
        }
        made.flattened = std::make_shared<const FlattenedLayers>(images.front().size(), steps);
        if (shared != nullptr) {
            shared->keep(shape, made.flattened);
        }
    }
    if (paintsKeycapLight(KeycapLayer::top, surface)) {
        QImage ink;
        paintKeycapLight(*layerOnto(ink), KeycapLayer::top, rect, shape.unit, white);
        // A key without a legend (the space bar) lays no ink at all.
        const QRect painted = paintedRect(ink);
        made.inkAt = painted.topLeft();
        made.ink = painted.isEmpty() ? QImage() : ink.copy(painted);
    }
}

} // namespace kestrune
