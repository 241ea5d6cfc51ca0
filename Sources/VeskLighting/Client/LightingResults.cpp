/*
 * Counts resends as all sends minus one per packet: attempts 1, 3, 1 give 5 - 3 = 2.
 */
#include "VeskLighting/Client/LightingResults.hpp"

#include <numeric>

namespace kestrune {

int LightingWriteResult::resends() const {
    return std::accumulate(attemptsPerPacket.begin(), attemptsPerPacket.end(), 0) -
           static_cast<int>(attemptsPerPacket.size());
}

} // namespace kestrune
