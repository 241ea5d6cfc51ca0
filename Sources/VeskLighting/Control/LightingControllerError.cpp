/*
 * Supplies the Portuguese text for the controller's own refusals and dropped requests, chosen by
 * visiting the stored case. Only the spent-budget text carries a value, the wait as worded by
 * `waitText`.
 */
#include "VeskLighting/Control/LightingControllerError.hpp"

#include <fmt/format.h>

namespace kestrune {

namespace {

// The visit needs an overload for every case, so a new case without its text does not compile.
struct DescribeControllerError {
    std::string operator()(const LightingControllerError::WriteLimited& limited) const {
        return "Muitas gravações seguidas: para poupar a memória do teclado, a mudança fica guardada e "
               "será gravada em cerca de " +
               LightingControllerError::waitText(limited.retryAfter) + ".";
    }
    std::string operator()(const LightingControllerError::NothingToWrite&) const {
        return "As mudanças se anularam: o teclado já está como estava.";
    }
    std::string operator()(const LightingControllerError::SupersededByNewerKeyRequest&) const {
        return "Outro pedido de cores por tecla chegou antes desta gravação e tomou o lugar dela.";
    }
    std::string operator()(const LightingControllerError::KeyColorsDiscardedAtQuit&) const {
        return "As cores não foram aplicadas porque o app foi encerrado.";
    }
};

} // namespace

std::string LightingControllerError::message() const {
    return std::visit(DescribeControllerError{}, case_);
}

std::string LightingControllerError::waitText(std::chrono::nanoseconds wait) {
    // The fraction is cut off: 1.9 s, zero and negative waits all read "1 s".
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait).count();
    if (seconds < 2) {
        return "1 s";
    }
    if (seconds < 60) {
        return fmt::format("{} s", seconds);
    }
    // Minutes round up: 60 s gives "1 min", 61 s gives 120 / 60 = "2 min".
    return fmt::format("{} min", (seconds + 59) / 60);
}

} // namespace kestrune
