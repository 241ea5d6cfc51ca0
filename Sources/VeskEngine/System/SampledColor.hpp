#pragma once

#include <optional>
#include <string>

namespace kestrune {

// A colour picked from the screen: 0 to 255 per channel, in sRGB.
struct SampledColor {
    int red = 0;
    int green = 0;
    int blue = 0;

    // From channels of 0 to 1, each rounded to the nearest step; none when a channel is outside
    // that range (a colour sRGB cannot show) or not a number.
    static std::optional<SampledColor> fromComponents(double red, double green, double blue);

    // "#" and six upper-case hexadecimal digits: "#FF0000".
    std::string hex() const;

    bool operator==(const SampledColor&) const = default;
};

} // namespace kestrune
