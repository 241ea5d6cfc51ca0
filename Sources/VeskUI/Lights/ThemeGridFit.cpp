/*
 * Searches tile widths from the widest down and returns the first grid that holds every theme, or
 * a fixed small tile if none does.
 */
#include "VeskUI/Lights/ThemeGridFit.hpp"

#include <algorithm>
#include <cmath>

namespace kestrune {

namespace {

constexpr int themeGridWidest = 150;
constexpr int themeGridNarrowest = 58;
constexpr double themeGridFallbackWidth = 56;

// The last tile needs no spacing after it, so one spacing is added to the room: 400 points with
// 150-point tiles give 408 / 158, so 2. At least 1, even with no room.
int themeGridCount(double room, double tile) {
    return std::max(
        1, static_cast<int>(std::floor((room + ThemeGridFit::spacing) / (tile + ThemeGridFit::spacing))));
}

} // namespace

ThemeGridFit ThemeGridFit::make(int count, double width, double height, int nameLines) {
    for (int tile = themeGridWidest; tile >= themeGridNarrowest; tile -= 2) {
        const double tileHeight = tileHeightFor(tile, nameLines);
        const int columns = themeGridCount(width, tile);
        // For 12 one-line tiles in 500 by 300, width 142 gives 3 columns by 3 rows, and 140 gives
        // 3 by 4, which fits.
        if (columns * themeGridCount(height, tileHeight) >= count) {
            return {columns, static_cast<double>(tile), tileHeight, nameLines};
        }
    }
    return {themeGridCount(width, themeGridFallbackWidth), themeGridFallbackWidth,
            tileHeightFor(themeGridFallbackWidth, nameLines), nameLines};
}

} // namespace kestrune
