/*
 * Runs each battery read as one blocking job on the worker: readBattery() posts it, read() opens a
 * session, lets a lighting client read the state and closes the session, and answer() picks out
 * the battery. A failure to open or to read is returned as it came, while a readout without a
 * battery becomes a BatteryReadError with the problem it noted.
 */
#include "VeskBattery/LightingBatteryReader.hpp"

#include "Platform/Executors/Executor.hpp"
#include "VeskLighting/Channel/OnDemandLightingTransport.hpp"
#include "VeskLighting/Client/LightingClient.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"

namespace kestrune {

LightingBatteryReader::LightingBatteryReader(OpenSession openSession, std::filesystem::path supportFolder,
                                             Executor& worker, LightingTiming timing)
    : openSession_(std::move(openSession))
    , supportFolder_(std::move(supportFolder))
    , worker_(&worker)
    , timing_(timing) {}

LightingBatteryReader::OpenSession LightingBatteryReader::receiverChannel(HIDChannelEnvironment environment) {
    // The environment is copied into the function, and an opener is built for the device of each
    // call, so one OpenSession serves any number of devices.
    return [environment](const DeviceIdentity& device) {
        return OnDemandLightingTransport::receiverOpener([device] { return std::optional(device); },
                                                         environment)();
    };
}

void LightingBatteryReader::readBattery(const DeviceIdentity& device, Done done) const {
    // The read works on copies, so that it does not depend on this reader living on.
    worker_->post([reader = *this, device, done = std::move(done)]() mutable { done(reader.read(device)); });
}

BatteryReader::Result LightingBatteryReader::read(const DeviceIdentity& device) const {
    auto session = openSession_(device);
    if (!session) {
        return std::unexpected(std::move(session.error()));
    }
    const LightingClient client(session->transport, LightingSnapshotStore(supportFolder_), std::nullopt,
                                timing_);
    auto readout = client.readState();
    // Closed before the outcome is looked at, so that a failed read does not leave the session
    // open.
    session->close();
    if (!readout) {
        return std::unexpected(std::move(readout.error()));
    }
    return answer(*readout);
}

BatteryReader::Result LightingBatteryReader::answer(const LightingReadout& readout) {
    const auto& battery = readout.state.battery;
    if (!battery) {
        // The lighting read itself succeeded here; only the battery part is absent, and its
        // problem, if one was noted, becomes the reason.
        return std::unexpected(BatteryReadError{readout.batteryProblem});
    }
    return BatteryAnswer{battery->percent, battery->isCharging};
}

} // namespace kestrune
