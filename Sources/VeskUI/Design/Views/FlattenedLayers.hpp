#pragma once

// A stack of premultiplied images with lights between them (a source's colour laid over through a
// mask), flattened once so that a frame lays the whole stack in about one pass over its pixels
// instead of one pass a step. Laying a colour `L` through coverage `k` over a pixel `X` gives
// `k·L + (1 − k·L.alpha)·X`, and an image `S` over it `S + (1 − S.alpha)·X`: a pixel that one light
// reaches (most of a keycap: its glow, the tint of its side or of its face) comes out as
// `P − a·N + q·L` in that light's colour `L` and alpha `a`, three numbers kept a pixel. Where two
// lights reach one pixel (the soft rims through which the light beneath shows) their alphas'
// product enters too: those pixels are packed together and laid step by step, as a painter lays
// them. Several steps may share one source (a tint over a cap's side and again over its face).
// What an opaque image hides is left out.

#include <QImage>
#include <QRgb>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace kestrune {

class FlattenedLayers {
public:
    static constexpr std::size_t sources = 2;

    // An image laid over what is beneath.
    struct Image {
        const QImage* image;
    };
    // A source's colour laid over what is beneath through the alpha of `mask`.
    struct Light {
        std::size_t source;
        const QImage* mask;
    };
    using Step = std::variant<Image, Light>;

    // The stack of `size` pixels, bottom step first, on a clear ground; the images and masks are
    // premultiplied ARGB32 of that size and need not outlive the call.
    FlattenedLayers(QSize size, std::span<const Step> steps);

    QSize size() const { return size_; }
    // `target` (premultiplied ARGB32, of the stack's size) made the stack in the sources'
    // premultiplied colours.
    void lay(QImage& target, const std::array<QRgb, sources>& colors) const;

private:
    // One step of the stack at the met pixels, in their order: an image's pixels there, or a
    // light's coverage and its source.
    struct MetStep {
        std::vector<QRgb> pixels;
        std::vector<std::uint8_t> coverage;
        std::optional<std::size_t> source;
    };

    QSize size_;
    // By pixel, row after row: under one light, `base − alpha·lessened + share·colour` of the
    // light's `source`; elsewhere the base alone (and nothing where lights meet).
    std::vector<QRgb> base_, lessened_;
    std::vector<std::uint8_t> share_, source_;
    // Where lights meet, by row after row: the pixels, and the stack's steps there.
    std::vector<std::uint32_t> metPixels_;
    std::vector<MetStep> metSteps_;
};

} // namespace kestrune
