#pragma once

// Reads the keyboard's battery over the lighting channel of its 2.4G receiver: every read opens its
// own session to the device, reads the lighting state (link, block and battery) with a lighting
// client, closes the session and keeps the battery part. A read only reads: it writes nothing to the
// keyboard and saves no snapshot. The reader holds no state and keeps no reads apart; keeping battery
// reads off lighting writes is the channel gate's job, around it.

#include "VeskBattery/BatteryReader.hpp"
#include "VeskLighting/Channel/HIDLightingTransport.hpp"
#include "VeskLighting/Channel/LightingSession.hpp"
#include "VeskLighting/Protocol/LightingTiming.hpp"

#include <expected>
#include <filesystem>
#include <functional>

namespace kestrune {

class Executor;
struct LightingReadout;

class LightingBatteryReader final : public BatteryReader {
public:
    // May be called from any thread.
    using OpenSession = std::function<std::expected<LightingSession, LightingFailure>(const DeviceIdentity&)>;

    // Reads run on `worker`, which must outlive them. `supportFolder` is the lighting client's
    // snapshot folder, which a read never writes.
    LightingBatteryReader(OpenSession openSession, std::filesystem::path supportFolder, Executor& worker,
                          LightingTiming timing = {});

    // The receiver's HID lighting channel with the report ID included; any other device is refused
    // with `LightingSessionError` before a node is opened.
    static OpenSession receiverChannel(HIDChannelEnvironment environment = HIDChannelEnvironment::live());

    void readBattery(const DeviceIdentity& device, Done done) const override;

    // One whole read on the calling thread, which it blocks: never the main loop.
    Result read(const DeviceIdentity& device) const;

    // The battery part of a readout: its level, or why it has none.
    static Result answer(const LightingReadout& readout);

private:
    OpenSession openSession_;
    std::filesystem::path supportFolder_;
    Executor* worker_;
    LightingTiming timing_;
};

} // namespace kestrune
