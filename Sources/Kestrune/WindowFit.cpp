/*
 * Shrinks the content and moves it so that its frame stays within the screen's free area. Sizes
 * are cut to whole units, rounded down.
 */
#include "Kestrune/WindowFit.hpp"

#include <algorithm>
#include <cmath>

namespace kestrune {

namespace {

// The room the content has inside the free area once the frame is around it.
Rect contentRoom(Rect available, FrameMargins frame) {
    return {available.x + frame.left, available.y + frame.top,
            std::max(0.0, available.width - frame.left - frame.right),
            std::max(0.0, available.height - frame.top - frame.bottom)};
}

} // namespace

Rect WindowFit::fittedMinimum(Rect laidOut, Rect available, FrameMargins frame) {
    const Rect room = contentRoom(available, frame);
    return {0, 0, std::min(laidOut.width, std::floor(room.width)),
            std::min(laidOut.height, std::floor(room.height))};
}

Rect WindowFit::fittedPlace(Rect content, Rect available, FrameMargins frame, bool centres) {
    const Rect room = contentRoom(available, frame);
    Rect place{content.x, content.y, std::min(content.width, std::floor(room.width)),
               std::min(content.height, std::floor(room.height))};
    if (centres) {
        place.x = std::round(room.midX() - place.width / 2);
        place.y = std::round(room.midY() - place.height / 2);
    }
    // The size was cut to the room above, so the upper bound is not below the lower one, as
    // std::clamp requires. With a 1920 by 1080 area at 0,0 and the assumed frame, 1800 by 900
    // content at 300,500 moves to 118,178.
    place.x = std::clamp(place.x, room.minX(), room.maxX() - place.width);
    place.y = std::clamp(place.y, room.minY(), room.maxY() - place.height);
    return place;
}

} // namespace kestrune
