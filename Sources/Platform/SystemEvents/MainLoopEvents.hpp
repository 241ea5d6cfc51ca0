#pragma once

// What the operating system tells the program at moments of its own choosing (a quit signal, a
// clock change, sleep), handed to one handler on the main loop. Each source of such events is one
// of these; tests use the manual one and deliver events when they like.

#include <functional>

namespace kestrune {

template <typename Event> class MainLoopEvents {
public:
    using Handler = std::function<void(Event)>;

    virtual ~MainLoopEvents() = default;
    // Called on the main loop, once per event.
    virtual void setHandler(Handler handler) = 0;
};

template <typename Event> class ManualMainLoopEvents final : public MainLoopEvents<Event> {
public:
    using Handler = typename MainLoopEvents<Event>::Handler;

    void setHandler(Handler handler) override { handler_ = std::move(handler); }
    void deliver(Event event) {
        if (handler_) {
            handler_(event);
        }
    }

private:
    Handler handler_;
};

} // namespace kestrune
