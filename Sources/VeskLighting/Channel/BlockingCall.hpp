#pragma once

// Waits on a worker thread for an answer that arrives through a callback, so that the blocking
// lighting calls sit on top of the event-driven pieces. Never call it from the context that
// delivers the answer: it would wait for itself.

#include <future>
#include <memory>
#include <utility>

namespace kestrune {

template <class T, class Start> T waitForAnswer(Start start) {
    auto promise = std::make_shared<std::promise<T>>();
    auto answer = promise->get_future();
    start([promise](T value) { promise->set_value(std::move(value)); });
    return answer.get();
}

} // namespace kestrune
