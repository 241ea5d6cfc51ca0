#include "VeskUI/Design/ReadingOrder.hpp"

#include <algorithm>
#include <optional>

namespace kestrune {

namespace {

Rect unionOf(const Rect& one, const Rect& other) {
    const double x = std::min(one.minX(), other.minX());
    const double y = std::min(one.minY(), other.minY());
    return {x, y, std::max(one.maxX(), other.maxX()) - x, std::max(one.maxY(), other.maxY()) - y};
}

// Where a box's controls are, which is where the eye finds them: a box may reach far beyond them
// (a drawing under a bar laid over its top). None when it holds nothing to focus.
std::optional<Rect> controlsFrame(const ReadingBox& box) {
    std::optional<Rect> frame = box.takesFocus ? std::optional(box.frame) : std::nullopt;
    for (const ReadingBox& inner : box.inside) {
        if (const std::optional<Rect> held = controlsFrame(inner)) {
            frame = frame ? unionOf(*frame, *held) : *held;
        }
    }
    return frame;
}

// The places of the boxes that hold something to focus, row by row and left to right in a row: a
// box joins the row while its controls begin above the row's bottom and it stands beside every box
// of the row, not over or under one: two columns are one row however long each is, and a button
// laid over a tall column is read by its top, not after the whole column.
std::vector<int> placesInReadingOrder(const std::vector<ReadingBox>& boxes) {
    std::vector<int> places;
    std::vector<Rect> frames(boxes.size());
    for (int place = 0; place < static_cast<int>(boxes.size()); ++place) {
        if (const std::optional<Rect> held = controlsFrame(boxes[static_cast<std::size_t>(place)])) {
            frames[static_cast<std::size_t>(place)] = *held;
            places.push_back(place);
        }
    }
    const auto frame = [&](int place) { return frames[static_cast<std::size_t>(place)]; };
    std::ranges::stable_sort(places, {}, [&](int place) { return frame(place).minY(); });
    std::vector<int> ordered;
    for (std::size_t start = 0; start < places.size();) {
        double rowBottom = frame(places[start]).maxY();
        std::size_t end = start + 1;
        const auto besideTheRow = [&](const Rect& box) {
            return std::all_of(places.begin() + static_cast<std::ptrdiff_t>(start),
                               places.begin() + static_cast<std::ptrdiff_t>(end), [&](int member) {
                                   return box.minX() >= frame(member).maxX() ||
                                          box.maxX() <= frame(member).minX();
                               });
        };
        while (end < places.size() && frame(places[end]).minY() < rowBottom &&
               besideTheRow(frame(places[end]))) {
            rowBottom = std::max(rowBottom, frame(places[end]).maxY());
            ++end;
        }
        std::vector<int> row(places.begin() + static_cast<std::ptrdiff_t>(start),
                             places.begin() + static_cast<std::ptrdiff_t>(end));
        std::ranges::stable_sort(row, {}, [&](int place) { return frame(place).minX(); });
        ordered.insert(ordered.end(), row.begin(), row.end());
        start = end;
    }
    return ordered;
}

void collect(const ReadingBox& box, ReadingOrder::Path& path, std::vector<ReadingOrder::Path>& found) {
    if (box.takesFocus) {
        found.push_back(path);
    }
    for (const int place : placesInReadingOrder(box.inside)) {
        path.push_back(place);
        collect(box.inside[static_cast<std::size_t>(place)], path, found);
        path.pop_back();
    }
}

} // namespace

std::vector<ReadingOrder::Path> ReadingOrder::of(const ReadingBox& page) {
    std::vector<Path> found;
    Path path;
    collect(page, path, found);
    return found;
}

} // namespace kestrune
