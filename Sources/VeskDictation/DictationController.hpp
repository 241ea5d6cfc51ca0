#pragma once

#include "Platform/Executors/Executor.hpp"
#include "VeskDictation/DictationServices.hpp"
#include "VeskDictation/DictationSession.hpp"

#include <chrono>
#include <functional>
#include <memory>

namespace kestrune {

// Runs dictation takes on the main loop: turns key edges and the application's cancel into session
// events, tells its observer of every change of the visible state, and carries out the session's
// effects with the recogniser, the permissions, the text inserter and four timers. Every timer and
// callback holds the controller weakly and carries the generation of the take that made it, so
// late results of an ended take do nothing.
class DictationController : public std::enable_shared_from_this<DictationController> {
public:
    struct Timing {
        std::chrono::milliseconds explanationDelay{1600};
        std::chrono::milliseconds timeLimit{60'000};
        std::chrono::milliseconds finalizeTimeout{4000};
        std::chrono::milliseconds noticeDuration{4000};

        static Timing standard() { return {}; }
        bool operator==(const Timing&) const = default;
    };

    struct Services {
        std::shared_ptr<SpeechRecognizing> recognizer;
        std::shared_ptr<DictationPermissions> permissions;
        std::shared_ptr<TextInserting> inserter;
    };

    // `mainLoop` runs the timers; `settings` is read at the start of every take.
    static std::shared_ptr<DictationController> create(Services services,
                                                       std::function<DictationSettings()> settings,
                                                       Executor& mainLoop, Timing timing,
                                                       std::function<void(const DictationState&)> onChange);

    DictationController(const DictationController&) = delete;
    DictationController& operator=(const DictationController&) = delete;

    const DictationState& state() const { return session_.state(); }

    void beginHold();
    void endHold();
    void toggle();
    void cancel();

private:
    struct Timers {
        TimerHandle explanation;
        TimerHandle timeLimit;
        TimerHandle finalize;
        TimerHandle dismiss;

        void cancelAll();
    };

    DictationController(Services services, std::function<DictationSettings()> settings, Executor& mainLoop,
                        Timing timing, std::function<void(const DictationState&)> onChange);

    void begin(DictationMode mode);
    void send(const DictationEvent& event);
    void run(const DictationEffect& effect, std::int64_t generation);
    void startRecognition(const RecognitionRequest& request, std::int64_t generation);
    void insert(const std::string& text);
    // Schedules `event` after `delay` for the take of `generation`.
    TimerHandle after(std::chrono::milliseconds delay, DictationEvent event, std::int64_t generation);
    // Sends `event` if `generation` is still the current take's.
    void sendFor(std::int64_t generation, const DictationEvent& event);

    Services services_;
    std::function<DictationSettings()> settings_;
    Executor& mainLoop_;
    Timing timing_;
    std::function<void(const DictationState&)> onChange_;
    DictationSession session_;
    Timers timers_;
};

} // namespace kestrune
