#include "VeskUI/Keyboard/Views/KeycapLayers.hpp"

#include "VeskUI/Design/Views/DeviceLayer.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PixelLayers.hpp"

#include <QPainter>
#include <algorithm>
#include <cstring>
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
        made_.insert(made_.begin(), Made{key, {}, {}});
        paintKeycap(painter, rect, unit, surface);
        return;
    }
    std::rotate(made_.begin(), found, found + 1);
    Made& made = made_.front();
    if (made.segments.empty()) {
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
    const QImage& first = made.segments.front().image;
    if (frame_.size() != first.size() || frame_.devicePixelRatio() != first.devicePixelRatio()) {
        frame_ = QImage(first.size(), QImage::Format_ARGB32_Premultiplied);
        frame_.setDevicePixelRatio(first.devicePixelRatio());
    }
    std::memcpy(frame_.bits(), first.constBits(), static_cast<std::size_t>(first.sizeInBytes()));
    for (const Segment& segment : made.segments) {
        if (&segment.image != &first) {
            layPixelsOver(frame_, segment.imageAt, segment.image, segment.hiddenByLater);
        }
        if (segment.lightAfter) {
            layColorOver(frame_, segment.maskAt, segment.lightMask,
                         colorOf(keycapLightTone(*segment.lightAfter, surface)), segment.hiddenByLater);
        }
    }
}

// The layers between two of the light's parts go into one image, on the device's pixels where the
// painter would have painted them; each light part's mask is that part painted in white.
KeycapLayers::Made KeycapLayers::make(QPainter& painter, const Key& key, const KeycapSurface& surface) {
    const DeviceLayer device = *DeviceLayer::under(painter, keycapPaintedBounds(key.rect, key.unit));
    Made made{key, device.origin(), {}};
    const auto layerOnto = [&](QImage& image, QImage::Format format) {
        return device.paintOnto(image, format, painter, key.opacity);
    };
    KeycapSurface white = surface;
    white.colors.underglow = Tone{1, 1, 1, 1};
    if (white.colors.tint) {
        white.colors.tint = Tone{1, 1, 1, 1};
    }
    white.legendInk = Tone{1, 1, 1, 1};
    std::unique_ptr<QPainter> layer;
    for (const KeycapLayer part : keycapLayers) {
        if (!layer) {
            layer = layerOnto(made.segments.emplace_back().image, QImage::Format_ARGB32_Premultiplied);
        }
        paintKeycapLayer(*layer, part, key.rect, key.unit, surface);
        if (paintsKeycapLight(part, surface)) {
            layer.reset();
            Segment& segment = made.segments.back();
            segment.lightAfter = part;
            paintKeycapLight(*layerOnto(segment.lightMask, QImage::Format_ARGB32_Premultiplied), part,
                             key.rect, key.unit, white);
        }
    }
    layer.reset();
    const auto cut = [](QImage& image, QPoint& at) {
        const QRect painted = paintedRect(image);
        at = painted.topLeft();
        image = image.copy(painted);
    };
    for (Segment& segment : made.segments) {
        if (&segment != &made.segments.front()) {
            cut(segment.image, segment.imageAt);
        }
        if (segment.lightAfter) {
            cut(segment.lightMask, segment.maskAt);
        }
    }
    // From the last segment back: what the segments after each one cover opaquely, the widest
    // run of each row.
    const int rows = made.segments.front().image.height();
    std::vector<ColumnSpan> covered(static_cast<std::size_t>(rows));
    for (auto segment = made.segments.rbegin(); segment != made.segments.rend(); ++segment) {
        segment->hiddenByLater = covered;
        const std::vector<ColumnSpan> opaque = opaqueColumns(segment->image, segment->imageAt, rows);
        for (std::size_t row = 0; row < covered.size(); ++row) {
            if (opaque[row].width() > covered[row].width()) {
                covered[row] = opaque[row];
            }
        }
    }
    return made;
}

} // namespace kestrune
