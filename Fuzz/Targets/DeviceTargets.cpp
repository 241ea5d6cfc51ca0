// What the keyboard and the kernel send: the receiver's replies on the lighting channel (a stream of
// 20-byte reports, some of them the chunks of a settings block) and the report descriptors that
// sysfs hands over for every HID device, whoever made it.

#include "FuzzTarget.hpp"
#include "Platform/Hid/Linux/HidReportDescriptor.hpp"
#include "VeskLighting/Block/LEDSettingsBlock.hpp"
#include "VeskLighting/Protocol/BlockAssembly.hpp"
#include "VeskLighting/Protocol/LightingReply.hpp"
#include "VeskLighting/Protocol/ReceiverLink.hpp"
#include "VeskLighting/State/BatteryStatus.hpp"
#include "VeskLighting/State/LightingState.hpp"

#include <algorithm>

namespace kestrune::fuzz {

bool fuzzLightingReports(FuzzInput input) {
    constexpr std::size_t reportSize = 20;
    BlockAssembly assembly(LightingCommand::readLEDBlock);
    std::optional<BatteryStatus> battery;
    bool anyDecoded = false;
    for (std::size_t offset = 0; offset < input.size(); offset += reportSize) {
        const FuzzInput report = input.subspan(offset, std::min(reportSize, input.size() - offset));
        const auto reply = decodeLightingReply(report);
        if (!reply) {
            continue;
        }
        anyDecoded = true;
        fuzzCheck(reply->payload.size() <= LightingPayload::capacity, "a reply's payload fits its report");
        static_cast<void>(decodeReceiverLink(reply->payload.bytes()));
        if (auto status = decodeBatteryStatus(reply->payload.bytes())) {
            fuzzCheck(status->percent >= BatteryStatus::minPercent &&
                          status->percent <= BatteryStatus::maxPercent,
                      "a battery charge lies within its range");
            battery = *status;
        }
        if (auto added = assembly.adding(*reply)) {
            assembly = std::move(*added);
        }
    }
    if (assembly.isComplete()) {
        const auto data = assembly.data();
        const auto block = data ? LEDSettingsBlock::make(*data) : std::unexpected(data.error());
        if (block) {
            static_cast<void>(decodeLightingState(*block, battery));
            static_cast<void>(block->defaultPerKeyBrightness());
        }
    }
    return anyDecoded;
}

bool fuzzHidDescriptor(FuzzInput input) {
    const std::vector<HidCollectionUsage> usages = topLevelCollectionUsages(input);
    // Every top-level collection starts with an item of at least two bytes.
    fuzzCheck(usages.size() <= input.size() / 2, "no more collections than the descriptor holds");
    return !usages.empty();
}

} // namespace kestrune::fuzz
