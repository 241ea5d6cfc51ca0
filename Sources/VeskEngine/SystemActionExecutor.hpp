#pragma once

#include "Platform/Executors/Executor.hpp"
#include "Platform/Time/Clock.hpp"
#include "VeskEngine/ActionExecuting.hpp"
#include "VeskEngine/CommandDispatcher.hpp"
#include "VeskEngine/DesktopActing.hpp"
#include "VeskEngine/RoutineRunner.hpp"
#include "VeskEngine/ScrollSmoother.hpp"
#include "VeskEngine/StepAccumulator.hpp"
#include "VeskRules/Actions/BuiltinAction.hpp"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace kestrune {

class CommandRunning;
class DictationControlling;
class EventPosting;
class LightingControlling;
struct AppReference;
class SystemOpening;

// Performs actions on their edges and knob turns for the remap engine, with everything actions
// need: the poster, the opener, the command dispatcher, the routine runner and the scroll smoother.
// Lives on the main loop.
class SystemActionExecutor final : public ActionExecuting {
public:
    // Pixels one knob step scrolls, and the most one turn scrolls.
    static constexpr double pixelsPerStep = 40;
    static constexpr std::int32_t maxPixelsPerTurn = 600;

    SystemActionExecutor(EventPosting& poster, SystemOpening& opener, CommandRunning& commands,
                         Executor& mainLoop, const Clock& clock, LightingControlling* lighting);

    ActionResult perform(const Action& action, PhysicalInput input, bool isDown) override;
    ActionResult rotate(const KnobFunction& function, bool clockwise, double steps) override;

    // Types as a typed-text action does (dictation uses it).
    ActionResult typeText(std::string_view text);
    void cancelScrollGlide() { scrollSmoother_.cancel(); }

    bool smoothsScrolling() const { return smoothsScrolling_; }
    // Turning it off stops a glide.
    void setSmoothsScrolling(bool smooths);
    // Failures that surface after `perform` returned: commands, confirmed opens, address
    // templates, Shortcut runs, glide steps.
    void setOnDeferredFailure(std::function<void(const ActionFailure&)> callback) {
        onDeferredFailure_ = std::move(callback);
    }
    void setDictation(DictationControlling* dictation) { dictation_ = dictation; }
    // Without one, locking the screen and opening the desktop's search fail with `notAvailable`.
    void setDesktop(DesktopActing* desktop) { desktop_ = desktop; }

    RoutineRunner& routines() { return routines_; }
    CommandDispatcher& dispatcher() { return dispatcher_; }

private:
    ActionResult postOriginal(PhysicalInput input, bool isDown);
    ActionResult performBuiltin(BuiltinAction action, bool isDown);
    ActionResult openApp(const AppReference& app);
    ActionResult openPath(const std::string& written);
    ActionResult openURL(const std::string& written);
    ActionResult runShortcut(const std::string& name);
    ActionResult pressAndRelease(const KeyCombo& combo, int times);
    void deferredFailure(const ActionFailure& failure);

    EventPosting& poster_;
    SystemOpening& opener_;
    LightingControlling* lighting_;
    DictationControlling* dictation_ = nullptr;
    DesktopActing* desktop_ = nullptr;
    std::function<void(const ActionFailure&)> onDeferredFailure_;
    bool smoothsScrolling_ = false;
    RoutineRunner routines_;
    CommandDispatcher dispatcher_;
    ScrollSmoother scrollSmoother_;
    StepAccumulator accumulator_;
    // The files the user agreed to open, by their resolved path, for the life of the process.
    std::set<std::string> approvedExecutables_;
    std::shared_ptr<SystemActionExecutor*> self_ = std::make_shared<SystemActionExecutor*>(this);
};

} // namespace kestrune
