/*
 * Sums up per-key writes: how many sends were repeated, which LEDs changed, and whether both
 * halves of a paint or reset are confirmed.
 */
#include "VeskLighting/Client/PerKeyResults.hpp"

#include <numeric>

namespace kestrune {

namespace {

// A missing verification counts as confirmed; a read-back that differs or failed does not.
bool confirmed(const std::optional<LightingVerification>& verification) {
    return !verification || verification->matches();
}

} // namespace

int KeyTableWrite::resends() const {
    return std::accumulate(attemptsPerPacket.begin(), attemptsPerPacket.end(), 0) -
           static_cast<int>(attemptsPerPacket.size());
}

std::vector<KeyLED> KeyTableWrite::changedLEDs() const {
    return sent ? sent->differingLEDs(before) : std::vector<KeyLED>{};
}

bool KeyPaintResult::isConfirmed() const {
    return confirmed(table.verification) && confirmed(mode.verification);
}

bool KeyResetResult::isConfirmed() const {
    return confirmed(effect.verification) && confirmed(table.verification);
}

} // namespace kestrune
