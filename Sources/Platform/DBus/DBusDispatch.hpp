#pragma once

// How the connection's handlers are reached: GDBus dispatches on a thread of its own, and each
// subscription lets its handlers in through a delivery that it closes when it ends.

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <future>
#include <gio/gio.h>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kestrune::dbus_detail {

// Lets a handler start only while its subscription stands, and lets the subscription end only once
// no handler runs on another thread. The thread that ends it from within a handler does not wait
// for itself.
class Delivery {
public:
    template <class Work> void enter(Work&& work) {
        const std::thread::id self = std::this_thread::get_id();
        {
            const std::lock_guard lock(mutex_);
            if (!open_) {
                return;
            }
            inside_.push_back(self);
        }
        struct Leave {
            Delivery& delivery;
            std::thread::id self;
            ~Leave() {
                {
                    const std::lock_guard lock(delivery.mutex_);
                    delivery.inside_.erase(std::ranges::find(delivery.inside_, self));
                }
                delivery.left_.notify_all();
            }
        } leave{*this, self};
        work();
    }

    void close() {
        const std::thread::id self = std::this_thread::get_id();
        std::unique_lock lock(mutex_);
        open_ = false;
        left_.wait(lock, [&] {
            return std::ranges::all_of(inside_, [&](std::thread::id thread) { return thread == self; });
        });
    }

private:
    std::mutex mutex_;
    std::condition_variable left_;
    bool open_ = true;
    std::vector<std::thread::id> inside_;
};

// The thread whose GLib main context runs GDBus's dispatch for the connections' signals, so that
// nothing waits for the application's own event loop.
class DispatchThread {
public:
    DispatchThread();
    ~DispatchThread();

    // The one thread every connection of the process shares, made for the first that asks and
    // ended with the last that lets go of it: a thread for each bus would wait beside it for the
    // same rare signals, its stack paid for all the same.
    static std::shared_ptr<DispatchThread> shared();

    DispatchThread(const DispatchThread&) = delete;
    DispatchThread& operator=(const DispatchThread&) = delete;

    // Runs `work` on the dispatch thread, at once when called there.
    void post(std::move_only_function<void()> work);

    // Runs `work` on the dispatch thread and waits for it.
    template <class Work> auto run(Work work) -> decltype(work()) {
        std::packaged_task<decltype(work())()> task(std::move(work));
        auto done = task.get_future();
        post([&task] { task(); });
        return done.get();
    }

private:
    GMainContext* context_;
    GMainLoop* loop_;
    std::thread thread_;
};

} // namespace kestrune::dbus_detail
