#pragma once

// Hands knob steps on one at a time, in the order they came, from a delivery executor of its own, so
// that the input path that queues them never waits. A barrier in the same queue tells a waiter when
// every step queued before it has been handed on.

#include "VeskLightsBridge/KnobStep.hpp"

#include <functional>
#include <memory>

namespace kestrune {

class Executor;

class KnobStepQueue {
public:
    // Runs on the delivery executor, one step at a time; returns once the step is handed on.
    using Deliver = std::function<void(const KnobStep&)>;
    using Delivered = std::move_only_function<void()>;

    // `delivery` must outlive the queue's posted work.
    KnobStepQueue(Executor& delivery, Deliver deliver);

    // Never blocks, from any thread.
    void enqueue(KnobStep step);
    // `delivered` runs on the delivery executor once every step queued before the call was handed on.
    void waitUntilDelivered(Delivered delivered);

private:
    Executor& delivery_;
    std::shared_ptr<const Deliver> deliver_;
};

} // namespace kestrune
