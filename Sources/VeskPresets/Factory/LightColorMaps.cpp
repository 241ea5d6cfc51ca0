/*
 * Builds key-to-colour maps, either for a given list of keys or for the row that functionKeys()
 * returns. The two row functions go by a key's position in that span, so its order decides which
 * colour a key gets. gradient places each key between two neighbouring stops and lets blend mix
 * them, or hands over to paint when there is nothing to mix.
 */
#include "VeskPresets/Factory/LightColorMaps.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kestrune::LightColorMaps {

KeyColorMap paint(std::span<const KeyControl> keys, KeyColor color) {
    KeyColorMap colors;
    for (const KeyControl key : keys) {
        colors.insert_or_assign(key, color);
    }
    return colors;
}

KeyColorMap gradient(std::span<const KeyColor> stops) {
    const std::span<const KeyControl> keys = functionKeys();
    if (stops.empty()) {
        return {};
    }
    // One stop leaves no pair to blend, and with a single key the division by keys.size() - 1
    // below would be by zero.
    if (stops.size() == 1 || keys.size() < 2) {
        return paint(keys, stops.front());
    }
    const std::size_t lastStop = stops.size() - 1;
    KeyColorMap colors;
    for (std::size_t position = 0; position < keys.size(); ++position) {
        // The key's place measured in stops: with 12 keys and 3 stops, position 4 gives 4 / 11 *
        // 2, about 0.73, so it mixes stops 0 and 1 at 0.73.
        const double t = (static_cast<double>(position) / static_cast<double>(keys.size() - 1)) *
                         static_cast<double>(lastStop);
        // The last key has t equal to lastStop; the cap keeps it in the final pair, at fraction 1,
        // so stop + 1 stays in range.
        const std::size_t stop = std::min(lastStop - 1, static_cast<std::size_t>(t));
        colors.emplace(keys[position], blend(stops[stop], stops[stop + 1], t - static_cast<double>(stop)));
    }
    return colors;
}

KeyColorMap alternating(KeyColor first, KeyColor second) {
    const std::span<const KeyControl> keys = functionKeys();
    KeyColorMap colors;
    for (std::size_t position = 0; position < keys.size(); ++position) {
        colors.emplace(keys[position], position % 2 == 0 ? first : second);
    }
    return colors;
}

KeyColor blend(KeyColor from, KeyColor to, double fraction) {
    const std::uint32_t fromValue = from.rgbValue();
    const std::uint32_t toValue = to.rgbValue();
    const auto channel = [&](std::uint32_t shift) {
        const double start = (fromValue >> shift) & 0xFF;
        const double end = (toValue >> shift) & 0xFF;
        // The product first, then the sum, never fused: a fused multiply-add could round a half the
        // other way and change a colour by one step.
        const double step = fraction * (end - start);
        return static_cast<std::int64_t>(std::round(start + step));
    };
    return KeyColor::clamped(channel(16), channel(8), channel(0));
}

} // namespace kestrune::LightColorMaps
