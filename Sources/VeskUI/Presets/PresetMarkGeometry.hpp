#pragma once

// The measures of a preset's square mark, `size` points wide and high, which the profiles' marks
// share: a logo inset in a rounded tile, and monogram letters on one.

namespace kestrune {

struct PresetMarkGeometry {
    double size = 0;

    double tileCornerRadius() const { return size * 0.22; }
    double logoInset() const { return size * 0.14; }
    double monogramLetterSize() const { return size * 0.36; }
    // The letters shrink to this part of their size before they are cut.
    static constexpr double monogramMinimumScale = 0.5;
};

} // namespace kestrune
