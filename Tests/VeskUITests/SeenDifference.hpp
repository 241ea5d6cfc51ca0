#pragma once

// Where two renders of one screen differ as a person sees them. Another release's fonts and text
// rasteriser draw the same words a pixel or a few to one side, the more the further along a line,
// with edges shaded otherwise: compared pixel by pixel, such a render differs along every line of
// text, which hides a real fault in the noise. Here the renders are looked at as a person reads
// them, at one pixel per point, and a pixel of either is "seen" in the other when a pixel of like
// colour lies near it, a few pixels along the line or one above or below. What a person sees as
// changed leaves a patch where most pixels are seen nowhere near: a word cut short, an icon
// missing or another, a part in another colour. Scattered edge pixels do not.

#include <QImage>
#include <QPoint>
#include <optional>

namespace kestrune::testing {

struct SeenDifference {
    // Where the patch lies, in the renders' own pixels.
    QPoint at;
    // How many pixels of the patch (`patchPixels`) were seen nowhere near in the other render.
    int unseen = 0;
    static constexpr int patchPixels = 36;
};

// The patch that differs most, when it differs as a person sees it. Both renders are of one size,
// at `pixelsPerPoint` device pixels to the point (the snapshots' two, or one).
std::optional<SeenDifference> seenDifference(const QImage& render, const QImage& golden, int pixelsPerPoint);

} // namespace kestrune::testing
