#pragma once

// Runs a callback on the GUI thread's event loop whenever a file descriptor becomes readable: how
// Platform's descriptor-based sources (signals, clock changes, the sleep inhibitor's bus) are read
// on the main loop.

#include <functional>
#include <memory>

class QSocketNotifier;

namespace kestrune {

class QtDescriptorWatch final {
public:
    // Nothing is watched when `descriptor` is negative.
    QtDescriptorWatch(int descriptor, std::function<void()> onReadable);
    ~QtDescriptorWatch();
    QtDescriptorWatch(const QtDescriptorWatch&) = delete;
    QtDescriptorWatch& operator=(const QtDescriptorWatch&) = delete;

    // Watches no more; may be called from the callback.
    void stop();

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace kestrune
