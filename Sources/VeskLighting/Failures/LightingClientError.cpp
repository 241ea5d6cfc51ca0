#include "VeskLighting/Failures/LightingClientError.hpp"

#include "VeskLighting/Failures/LightingFailure.hpp"

namespace kestrune {

namespace {

bool isStuck(const LightingTransportError& error) {
    const auto kind = error.kind();
    return kind == LightingTransportErrorKind::sendTimedOut || kind == LightingTransportErrorKind::closed ||
           kind == LightingTransportErrorKind::unusableAfterTimeout;
}

bool isStuckRecovery(const WriteRecovery& recovery) {
    const auto* skipped = recovery.as<WriteRecovery::NotAttempted>();
    return skipped != nullptr && skipped->reason == WriteRecovery::Skipped::channelStuck;
}

} // namespace

LightingClientError::LightingClientError(const LightingClientError& other) = default;
LightingClientError::LightingClientError(LightingClientError&& other) noexcept = default;
LightingClientError& LightingClientError::operator=(const LightingClientError& other) = default;
LightingClientError& LightingClientError::operator=(LightingClientError&& other) noexcept = default;
LightingClientError::~LightingClientError() = default;
bool LightingClientError::operator==(const LightingClientError& other) const = default;

std::optional<LightingClientError::WriteStop> LightingClientError::writeStop() const {
    if (const auto* failed = as<WriteFailed>()) {
        return *failed;
    }
    if (const auto* broken = as<TransportFailedDuringWrite>()) {
        return *broken;
    }
    return std::nullopt;
}

bool LightingClientError::leavesChannelUnusable(const LightingFailure& failure) {
    if (const auto* transport = failure.as<LightingTransportError>()) {
        return isStuck(*transport);
    }
    const auto* client = failure.as<LightingClientError>();
    if (client == nullptr) {
        return false;
    }
    if (const auto* e = client->as<TransportFailedDuringWrite>()) {
        return isStuck(e->cause);
    }
    if (const auto* e = client->as<WriteInterrupted>()) {
        return isStuckRecovery(e->recovery);
    }
    if (const auto* e = client->as<KeyColorWriteInterrupted>()) {
        return isStuckRecovery(e->recovery);
    }
    if (const auto* e = client->as<KeyColorsNotWritten>()) {
        return e->channelUnusable;
    }
    if (const auto* e = client->as<KeyColorsPartlyDone>()) {
        return e->channelUnusable;
    }
    return false;
}

} // namespace kestrune
