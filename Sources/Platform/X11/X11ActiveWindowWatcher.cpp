#include "Platform/X11/X11ActiveWindowWatcher.hpp"

#include <array>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace kestrune {

// What the thread and the posted reports share: once `alive` is false no report runs.
struct X11ActiveWindowWatcher::Shared {
    Executor& executor;
    Report report;
    std::mutex mutex;
    bool alive = true;
};

std::optional<X11WindowOwner> activeWindowOwner(X11Display& display) {
    const std::optional<X11Window> window = display.activeWindow();
    if (!window) {
        return std::nullopt;
    }
    return X11WindowOwner{*window, display.windowProcess(*window), display.windowClass(*window)};
}

std::expected<std::unique_ptr<X11ActiveWindowWatcher>, std::string>
X11ActiveWindowWatcher::start(Executor& executor, Report report, const std::string& displayName) {
    auto display = X11Display::open(displayName);
    if (!display) {
        return std::unexpected(display.error());
    }
    (*display)->watchActiveWindow();
    auto shared = std::make_shared<Shared>(executor, std::move(report));
    return std::unique_ptr<X11ActiveWindowWatcher>(
        new X11ActiveWindowWatcher(std::move(shared), std::move(*display)));
}

X11ActiveWindowWatcher::X11ActiveWindowWatcher(std::shared_ptr<Shared> shared,
                                               std::unique_ptr<X11Display> display)
    : shared_(std::move(shared))
    , display_(std::move(display))
    , wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    , thread_([this](std::stop_token stop) { run(stop); }) {}

X11ActiveWindowWatcher::~X11ActiveWindowWatcher() {
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->alive = false;
    }
    thread_.request_stop();
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wakeFd_, &one, sizeof one);
    thread_.join();
    close(wakeFd_);
}

void X11ActiveWindowWatcher::run(std::stop_token stop) {
    // The window active at the start is not a change; a late announcement of it is dropped.
    std::optional<X11WindowOwner> last = activeWindowOwner(*display_);
    while (!stop.stop_requested() && display_->isConnected()) {
        // Events can arrive while a reply is read and then wait in the connection's queue, where
        // the descriptor no longer shows them: look at the queue before every wait.
        if (!display_->drainEvents()) {
            std::array<pollfd, 2> fds{{{display_->fileDescriptor(), POLLIN, 0}, {wakeFd_, POLLIN, 0}}};
            poll(fds.data(), fds.size(), -1);
            continue;
        }
        std::optional<X11WindowOwner> owner = activeWindowOwner(*display_);
        if (!owner || owner == last) {
            continue;
        }
        last = owner;
        shared_->executor.post([shared = shared_, owner = std::move(*owner)] {
            // Checked on the executor's thread, so a watcher destroyed there never reports again.
            {
                const std::lock_guard lock(shared->mutex);
                if (!shared->alive) {
                    return;
                }
            }
            shared->report(owner);
        });
    }
}

} // namespace kestrune
