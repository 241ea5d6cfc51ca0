/*
 * Decides whether a saved block may be written whole, judging first the devices and then the
 * contents. It only inspects its inputs, and the order of the checks settles which reason the user
 * reads when several apply.
 */
#include "VeskLighting/Block/WholeBlockReplacement.hpp"

#include "VeskLighting/Channel/LightingReceiver.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace kestrune {

std::expected<void, std::string> WholeBlockReplacement::validate(const LEDSettingsBlock& snapshot) const {
    if (!LightingReceiver::isReceiver(target)) {
        return std::unexpected(fmt::format(
            "só o receptor 2.4G {:04X}:{:04X} é aceito, e o dispositivo é {:04X}:{:04X}",
            LightingReceiver::vendorID, LightingReceiver::productID, target.vendorID, target.productID));
    }
    // A snapshot with no recorded device skips this check and is judged by the target and its
    // contents alone.
    if (snapshotDevice && !LightingReceiver::isReceiver(snapshotDevice)) {
        return std::unexpected(fmt::format("o retrato foi tirado de {:04X}:{:04X}, não de {:04X}:{:04X}",
                                           snapshotDevice->vendorID, snapshotDevice->productID,
                                           LightingReceiver::vendorID, LightingReceiver::productID));
    }
    // A block always holds 128 bytes, but an edit may have overwritten the signature.
    if (!std::ranges::equal(std::span(snapshot.bytes()).last(LEDSettingsBlock::signature.size()),
                            LEDSettingsBlock::signature)) {
        return std::unexpected(std::string("o retrato não tem 128 bytes com a assinatura 5A A5"));
    }
    // The message prints the raw effect number, since an effect outside the table has no
    // `LightEffect` value to show.
    if (!snapshot.activeEffect()) {
        return std::unexpected(
            fmt::format("o retrato tem um efeito ({}) fora da tabela", snapshot.effectID()));
    }
    return {};
}

} // namespace kestrune
