#pragma once

// The key guide: what each key and the knob do in the profile in force, floating over everything
// while its trigger is held, or for a few seconds after a short tap; a tap while it is up puts it
// away. Main thread only.

#include "Kestrune/Floating/HeadsUpControllers.hpp"
#include "Platform/Time/Clock.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace kestrune {

class KeyGuideController {
public:
    static constexpr std::chrono::milliseconds holdThreshold{500};
    static constexpr std::chrono::seconds tapDuration{4};
    static constexpr std::chrono::milliseconds fadeDuration{200};

    // Makes the guide's content for every showing; a content that changes its size while shown
    // (the guide follows the app in front) is placed again.
    using ContentFactory = std::function<std::unique_ptr<QWidget>()>;

    KeyGuideController(ContentFactory makeContent, Executor& mainLoop, const Clock& clock,
                       WorkingAreaSource workingArea = pointerWorkingArea,
                       HeadsUpSurfaceFactory surfaces = {});
    ~KeyGuideController();
    KeyGuideController(const KeyGuideController&) = delete;
    KeyGuideController& operator=(const KeyGuideController&) = delete;

    void triggerPressed();
    void triggerReleased();
    // Fades the guide out now; also what sleep and quitting call.
    void hide();

    HeadsUpPanel* panel() const { return panel_.get(); }

private:
    bool isShown() const;
    void show();
    void place();
    void hideAfter(std::chrono::nanoseconds delay);

    ContentFactory makeContent_;
    Executor& mainLoop_;
    const Clock& clock_;
    WorkingAreaSource workingArea_;
    HeadsUpSurfaceFactory surfaces_;
    std::unique_ptr<HeadsUpPanel> panel_;
    std::optional<ContinuousClock::time_point> pressedAt_;
    bool dismissedByThisPress_ = false;
    TimerHandle hideTask_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>();
};

} // namespace kestrune
