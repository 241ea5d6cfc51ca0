#pragma once

// How the built-in themes grid sizes its tiles so that every theme fits the space it is given
// without scrolling: the widest tile, from 150 points down to 58 in steps of 2, whose columns and
// rows hold them all; below that 56-point tiles, whose lower rows run past the bottom. Names take
// one line, or two where one of them would otherwise be cut. Qt-free.

namespace kestrune {

struct ThemeGridFit {
    static constexpr double spacing = 8;

    int columns = 1;
    double tileWidth = 0;
    double tileHeight = 0;
    int nameLines = 1;

    static constexpr double nameLineHeight = 15;

    // A tile's height for its width: a 3:1 miniature inside 3 points of padding, 3 points of space
    // and 15 points per name line.
    static double tileHeightFor(double width, int nameLines = 1) {
        return (width - 6) / 3 + 6 + 3 + nameLineHeight * nameLines;
    }
    static ThemeGridFit make(int count, double width, double height, int nameLines = 1);

    bool operator==(const ThemeGridFit&) const = default;
};

} // namespace kestrune
