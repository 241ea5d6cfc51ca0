#pragma once

// The machine's HID service: where managers come from, and the input-monitoring (listen) access
// check. Values are stamped on the continuous clock (`ContinuousClock`).

#include "Platform/Hid/HidManager.hpp"

#include <memory>

namespace kestrune {

// The access check's raw answer. The service may answer other values than these three; callers
// treat any other value as undetermined.
enum class HidAccessAnswer : int { granted = 0, denied = 1, unknown = 2 };

class HidSystem {
public:
    virtual ~HidSystem() = default;

    virtual std::unique_ptr<HidManager> createManager() = 0;

    // Whether this process may listen to HID input.
    virtual HidAccessAnswer checkListenAccess() const = 0;
    // Asks the user for the listen access; the answer is the service's own.
    virtual bool requestListenAccess() = 0;
};

} // namespace kestrune
