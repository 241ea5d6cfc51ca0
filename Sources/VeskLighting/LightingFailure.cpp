/*
 * Gives the session, gate and cancellation errors their fixed texts and lets the failure that
 * wraps them pass on the message of whichever error it holds.
 */
#include "VeskLighting/LightingFailure.hpp"

namespace kestrune {

std::string LightingSessionError::message() const {
    return "As luzes só funcionam pelo receptor 2.4G do teclado. Pelo cabo ou por Bluetooth o canal das "
           "luzes "
           "é outro e não é suportado.";
}

std::string LightingChannelGateError::message() const {
    return "O canal do teclado demorou demais para ficar livre. Tente de novo daqui a pouco.";
}

std::string LightingCancelled::message() const {
    return "A operação com o teclado foi cancelada.";
}

// Each error type the failure can hold needs a message method.
std::string LightingFailure::message() const {
    return std::visit([](const auto& error) { return error.message(); }, case_);
}

} // namespace kestrune
