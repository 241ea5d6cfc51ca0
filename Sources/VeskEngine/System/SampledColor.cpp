/*
 * Checks and rounds channels into whole steps, then prints them: 0.5 becomes 128, or "80".
 */
#include "VeskEngine/System/SampledColor.hpp"

#include <cmath>
#include <fmt/format.h>

namespace kestrune {

std::optional<SampledColor> SampledColor::fromComponents(double red, double green, double blue) {
    for (const double channel : {red, green, blue}) {
        // Written as a negated range test because comparisons with NaN are false, so NaN is
        // refused too.
        if (!(channel >= 0 && channel <= 1)) {
            return std::nullopt;
        }
    }
    const auto step = [](double channel) { return int(std::lround(channel * 255)); };
    return SampledColor{step(red), step(green), step(blue)};
}

std::string SampledColor::hex() const {
    return fmt::format("#{:02X}{:02X}{:02X}", red, green, blue);
}

} // namespace kestrune
