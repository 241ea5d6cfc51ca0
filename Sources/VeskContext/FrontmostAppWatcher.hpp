#pragma once

// Keeps the app the user is working in and reports every change of it. The application's own
// process never becomes that app. Lives on the main loop.

#include "VeskContext/AppActivations.hpp"
#include "VeskContext/FrontmostResolver.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace kestrune {

class FrontmostAppWatcher {
public:
    using ChangeHandler = std::function<void(const std::optional<AppReference>&)>;

    FrontmostAppWatcher(std::shared_ptr<AppActivations> activations, ProcessIdentity own);
    ~FrontmostAppWatcher();
    FrontmostAppWatcher(const FrontmostAppWatcher&) = delete;
    FrontmostAppWatcher& operator=(const FrontmostAppWatcher&) = delete;

    // Begins observing and resolves the app frontmost now, so `onChange` may run before this
    // returns. Does nothing while started.
    void start();
    // `current` keeps its value.
    void stop();

    void setOnChange(ChangeHandler handler) { onChange_ = std::move(handler); }
    const std::optional<AppReference>& current() const { return current_; }
    const ProcessIdentity& own() const { return own_; }
    bool isStarted() const { return started_; }

private:
    void handle(const std::optional<ActivatedApp>& activated);

    std::shared_ptr<AppActivations> activations_;
    ProcessIdentity own_;
    ChangeHandler onChange_;
    std::optional<AppReference> current_;
    bool started_ = false;
    // Reports that outlive the watcher find this expired and do nothing.
    std::shared_ptr<FrontmostAppWatcher*> lifetime_;
};

} // namespace kestrune
