/*
 * Computes wrapped line layouts as plain rectangles. frames walks the sizes once, closing a line
 * at each wrap, and extent measures the result.
 */
#include "VeskUI/Design/FlowArrangement.hpp"

#include <algorithm>
#include <cmath>

namespace kestrune::FlowArrangement {

namespace {

void centreLine(std::span<Rect> line, double width) {
    if (line.empty()) {
        return;
    }
    double right = 0;
    for (const Rect& frame : line) {
        right = std::max(right, frame.maxX());
    }
    // A line wider than the width gets offset 0 instead of moving left of the origin.
    const double offset = std::max(0.0, (width - right) / 2);
    for (Rect& frame : line) {
        frame.x += offset;
    }
}

} // namespace

std::vector<Rect> frames(std::span<const ItemSize> sizes, double width, double spacing, double lineSpacing,
                         bool isCentered) {
    std::vector<Rect> result;
    result.reserve(sizes.size());
    double x = 0;
    double y = 0;
    double lineHeight = 0;
    std::size_t lineStart = 0;
    const bool centres = isCentered && std::isfinite(width);
    const auto closeLine = [&] {
        if (centres) {
            centreLine(std::span(result).subspan(lineStart), width);
        }
    };
    for (const ItemSize& size : sizes) {
        // With width 100 and spacing 10, widths 50 and 40 end exactly at 100 and share a line; a
        // third item would start at 110 and wraps.
        if (x > 0 && x + size.width > width + 0.5) {
            closeLine();
            y += lineHeight + lineSpacing;
            lineHeight = 0;
            x = 0;
            lineStart = result.size();
        }
        result.push_back({x, y, size.width, size.height});
        lineHeight = std::max(lineHeight, size.height);
        x += size.width + spacing;
    }
    // No wrap follows the last line, so it is closed here to be centred too.
    closeLine();
    return result;
}

ItemSize extent(std::span<const Rect> frames) {
    ItemSize size;
    for (const Rect& frame : frames) {
        size.width = std::max(size.width, frame.maxX());
        size.height = std::max(size.height, frame.maxY());
    }
    return size;
}

} // namespace kestrune::FlowArrangement
