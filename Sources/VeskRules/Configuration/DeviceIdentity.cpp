/*
 * Checks both USB identifiers and answers with one sentence that does not tell which of them is
 * wrong.
 */
#include "VeskRules/Configuration/DeviceIdentity.hpp"

#include "VeskRules/L10n.hpp"

namespace kestrune {

namespace {
// The fields are signed and 64 bits wide, so -1 and 65536 can arrive here; both are refused.
constexpr bool isUsbIdentifier(std::int64_t value) {
    return value >= 0 && value <= 0xFFFF;
}
} // namespace

std::optional<std::string> DeviceIdentity::firstProblem() const {
    if (isUsbIdentifier(vendorID) && isUsbIdentifier(productID)) {
        return std::nullopt;
    }
    return L10n::tr("O teclado escolhido tem um identificador fora da faixa válida (0 a 65535).");
}

} // namespace kestrune
