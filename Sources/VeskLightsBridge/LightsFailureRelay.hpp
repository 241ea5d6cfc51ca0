#pragma once

// Carries the lighting controller's failures to the application's lasting-failure notice, but only
// for writes that no screen waits for: a screen that waits for a write gets the failure in its own
// answer. So the relay counts the screen writes in progress and stays silent while any runs.
//
// Shared by the services and the controller's observer on several threads; its fields are guarded
// by its own lock, never held while calling out.

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace kestrune {

class Executor;

class LightsFailureRelay {
public:
    using Handler = std::function<void(const std::string& message)>;

    // The handler runs on `mainLoop`, which must outlive the relay's posted work.
    explicit LightsFailureRelay(Executor& mainLoop)
        : mainLoop_(mainLoop) {}

    // Replaces the handler; until one is connected failures are dropped.
    void connect(Handler handler);

    // Dropped while a screen write runs or no handler is connected; otherwise the handler gets it on
    // the main loop, later.
    void controllerDidFail(std::string message);

    int screenWrites() const;

    // Counts one screen write for as long as it lives: raised when made, lowered when destroyed, so
    // a write lowers the count on every way out. Move-only.
    class ScreenWrite {
    public:
        explicit ScreenWrite(std::shared_ptr<LightsFailureRelay> relay);
        ~ScreenWrite();
        ScreenWrite(ScreenWrite&& other) noexcept = default;
        ScreenWrite& operator=(ScreenWrite&&) = delete;
        ScreenWrite(const ScreenWrite&) = delete;
        ScreenWrite& operator=(const ScreenWrite&) = delete;

    private:
        std::shared_ptr<LightsFailureRelay> relay_;
    };

private:
    Executor& mainLoop_;
    mutable std::mutex mutex_;
    std::shared_ptr<const Handler> handler_;
    int screenWrites_ = 0;
};

} // namespace kestrune
