#include "Platform/DBus/DBusDispatch.hpp"

#include <mutex>

namespace kestrune::dbus_detail {

DispatchThread::DispatchThread()
    : context_(g_main_context_new())
    , loop_(g_main_loop_new(context_, FALSE)) {
    thread_ = std::thread([this] {
        g_main_context_push_thread_default(context_);
        g_main_loop_run(loop_);
        g_main_context_pop_thread_default(context_);
    });
}

DispatchThread::~DispatchThread() {
    // Quitting through the context itself, so that a loop that has not started yet still ends.
    run([this] { g_main_loop_quit(loop_); });
    thread_.join();
    // What GDBus left to release there (the handlers of ended subscriptions) is released now.
    g_main_context_push_thread_default(context_);
    while (g_main_context_iteration(context_, FALSE)) {
    }
    g_main_context_pop_thread_default(context_);
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
}

std::shared_ptr<DispatchThread> DispatchThread::shared() {
    static std::mutex lock;
    static std::weak_ptr<DispatchThread> current;
    const std::lock_guard held(lock);
    if (std::shared_ptr<DispatchThread> running = current.lock()) {
        return running;
    }
    auto made = std::make_shared<DispatchThread>();
    current = made;
    return made;
}

void DispatchThread::post(std::move_only_function<void()> work) {
    using Work = std::move_only_function<void()>;
    g_main_context_invoke_full(
        context_, G_PRIORITY_DEFAULT,
        [](gpointer data) {
            (*static_cast<Work*>(data))();
            return G_SOURCE_REMOVE;
        },
        new Work(std::move(work)), [](gpointer data) { delete static_cast<Work*>(data); });
}

} // namespace kestrune::dbus_detail
