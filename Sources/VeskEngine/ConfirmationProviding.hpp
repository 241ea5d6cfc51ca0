#pragma once

#include "VeskEngine/ConfirmationRequest.hpp"

#include <functional>

namespace kestrune {

// Asks the user before a command runs.
class ConfirmationProviding {
public:
    using Answer = std::move_only_function<void(bool accepted)>;

    virtual ~ConfirmationProviding() = default;

    // Calls `answer` once, on the main loop, later or at once: true when the user accepted, false
    // when the user declined or nobody can ask.
    virtual void confirm(const ConfirmationRequest& request, Answer answer) = 0;
};

} // namespace kestrune
