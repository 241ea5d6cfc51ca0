#pragma once

// Any failure of a lighting operation: the channel's own, the session's, the gate's, the caller's
// cancellation, a refused protocol value, the client's own, the lighting controller's own or its
// clock's. Layers above keep it whole, so that the one who decides what a failure means (a retry,
// giving the channel up) sees exactly what happened; `LightingFailureText` alone words it.

#include "VeskLighting/Failures/LightingClientError.hpp"
#include "VeskLighting/Failures/LightingControllerError.hpp"
#include "VeskLighting/Failures/LightingTransportError.hpp"
#include "VeskLighting/Protocol/LightingError.hpp"

#include <string>
#include <type_traits>
#include <variant>

namespace kestrune {

// The configured keyboard is not the 2.4G receiver, the one device whose lights we reach.
struct LightingSessionError {
    bool operator==(const LightingSessionError&) const = default;
};

// The channel stayed busy for longer than the caller would wait.
struct LightingChannelGateError {
    bool operator==(const LightingChannelGateError&) const = default;
};

// The caller gave up waiting.
struct LightingCancelled {
    bool operator==(const LightingCancelled&) const = default;
};

// The lighting controller's clock could not wait.
struct LightingClockError {
    // The system's own words for why.
    std::string reason;
    bool operator==(const LightingClockError&) const = default;
};

class LightingFailure {
public:
    using Case = std::variant<LightingTransportError, LightingSessionError, LightingChannelGateError,
                              LightingCancelled, LightingError, LightingClientError, LightingControllerError,
                              LightingClockError>;

    template <class E>
        requires std::is_constructible_v<Case, E>
    LightingFailure(E error)
        : case_(std::move(error)) {}
    // Out of line in LightingFailure.cpp, as for every many-case value (CONTRIBUTING.md, "Code").
    LightingFailure(const LightingFailure& other);
    LightingFailure(LightingFailure&& other) noexcept;
    LightingFailure& operator=(const LightingFailure& other);
    LightingFailure& operator=(LightingFailure&& other) noexcept;
    ~LightingFailure();

    template <class E> const E* as() const { return std::get_if<E>(&case_); }
    template <class E> bool is() const { return std::holds_alternative<E>(case_); }

    // Calls `visitor` with the case.
    template <class Visitor> decltype(auto) visit(Visitor&& visitor) const {
        return std::visit(std::forward<Visitor>(visitor), case_);
    }

    bool operator==(const LightingFailure& other) const;

private:
    Case case_;
};

} // namespace kestrune
