/*
 * Words a failure for display and tells whether it means that the keyboard is absent. Both
 * functions are stateless and look only at the failure's type and kind.
 */
#include "VeskLightsBridge/LightsErrorText.hpp"

#include "VeskLighting/Failures/LightingFailure.hpp"
#include "VeskLighting/Failures/LightingFailureText.hpp"
#include "VeskLightsBridge/LightsBridgeText.hpp"

namespace kestrune {

std::string LightsErrorText::message(const LightingFailure& failure, AppLanguage language) {
    // Checked first, so that a denied permission gets the bridge's own sentence instead of the
    // general failure text.
    if (const auto* transport = failure.as<LightingTransportError>();
        transport != nullptr && transport->kind() == LightingTransportErrorKind::permissionDenied) {
        return LightsBridgeText::text(LightsBridgeText::permissionNeeded, language);
    }
    return LightingFailureText::text(failure, language);
}

// Each family returns at once, so a client or transport error of another kind is false. Session
// errors count as absence whatever their kind.
bool LightsErrorMapping::isAbsence(const LightingFailure& failure) {
    if (const auto* client = failure.as<LightingClientError>()) {
        return client->kind() == LightingClientErrorKind::noReply ||
               client->kind() == LightingClientErrorKind::keyboardAway;
    }
    if (const auto* transport = failure.as<LightingTransportError>()) {
        return transport->kind() == LightingTransportErrorKind::deviceNotFound;
    }
    return failure.is<LightingSessionError>();
}

} // namespace kestrune
