#include "VeskLightsBridge/KnobStepQueue.hpp"

#include "Platform/Executors/Executor.hpp"

namespace kestrune {

KnobStepQueue::KnobStepQueue(Executor& delivery, Deliver deliver)
    : delivery_(delivery)
    , deliver_(std::make_shared<const Deliver>(std::move(deliver))) {}

void KnobStepQueue::enqueue(KnobStep step) {
    // The delivery executor runs its work in order, one item at a time: that is the queue.
    delivery_.post([deliver = deliver_, step] { (*deliver)(step); });
}

void KnobStepQueue::waitUntilDelivered(Delivered delivered) {
    delivery_.post(std::move(delivered));
}

} // namespace kestrune
