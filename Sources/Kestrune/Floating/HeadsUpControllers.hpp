#pragma once

// When the heads-up displays come and go. The knob and battery displays share one presenter that
// shows a view for a while and then fades it out; the dictation display stays up while dictation
// runs. Every delayed step is work on the main loop that does nothing once its owner is gone.
// Main thread only.

#include "Kestrune/Floating/HeadsUpSurfaceFactory.hpp"
#include "Platform/Executors/Executor.hpp"
#include "Platform/Values/Rect.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace kestrune {

class HeadsUpPanel;
class DictationHUDModel;
struct BatteryReading;
struct KnobMode;

// The visible frame of the screen a panel should show on, none without screens.
using WorkingAreaSource = std::function<std::optional<Rect>()>;
// The screen under the pointer (else the primary, else the first one), as Qt sees the screens.
std::optional<Rect> pointerWorkingArea();

class FloatingHUDPresenter {
public:
    struct Timing {
        std::chrono::milliseconds visibleDuration;
        std::chrono::milliseconds fadeDuration{180};
        // The card's lower edge above the bottom of the screen, as a fraction of its height.
        double verticalPosition = 0;
        double shadowMargin = 30;
    };

    FloatingHUDPresenter(Executor& mainLoop, WorkingAreaSource workingArea, Timing timing,
                         HeadsUpSurfaceFactory surfaces = {});
    ~FloatingHUDPresenter();
    FloatingHUDPresenter(const FloatingHUDPresenter&) = delete;
    FloatingHUDPresenter& operator=(const FloatingHUDPresenter&) = delete;

    // Shows `view` (replacing what was shown) for the visible duration, then fades it out.
    void show(std::unique_ptr<QWidget> view);

    const Timing& timing() const { return timing_; }
    // None before the first show.
    HeadsUpPanel* panel() const { return panel_.get(); }

private:
    void scheduleHide();
    void scheduleRemoval();

    Executor& mainLoop_;
    WorkingAreaSource workingArea_;
    Timing timing_;
    HeadsUpSurfaceFactory surfaces_;
    std::unique_ptr<HeadsUpPanel> panel_;
    TimerHandle hideTask_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>();
};

class KnobHUDController {
public:
    explicit KnobHUDController(Executor& mainLoop, WorkingAreaSource workingArea = pointerWorkingArea,
                               HeadsUpSurfaceFactory surfaces = {});
    // Shows the display of the knob's new mode.
    void show(const KnobMode& mode);
    const FloatingHUDPresenter& presenter() const { return presenter_; }

private:
    FloatingHUDPresenter presenter_;
};

class BatteryHUDController {
public:
    explicit BatteryHUDController(Executor& mainLoop, WorkingAreaSource workingArea = pointerWorkingArea,
                                  HeadsUpSurfaceFactory surfaces = {});
    // Warns of the low reading.
    void show(const BatteryReading& reading);
    const FloatingHUDPresenter& presenter() const { return presenter_; }

private:
    FloatingHUDPresenter presenter_;
};

class DictationHUDController {
public:
    static constexpr std::chrono::milliseconds fadeDuration{160};

    DictationHUDController(DictationHUDModel& model, Executor& mainLoop,
                           WorkingAreaSource workingArea = pointerWorkingArea,
                           HeadsUpSurfaceFactory surfaces = {});
    ~DictationHUDController();
    DictationHUDController(const DictationHUDController&) = delete;
    DictationHUDController& operator=(const DictationHUDController&) = delete;

    // Shows the display (or keeps it up) on the screen under the pointer.
    void show();
    // Fades it out and then removes it; nothing when it is not shown.
    void hide();

    DictationHUDModel& model() const { return model_; }
    HeadsUpPanel* panel() const { return panel_.get(); }

private:
    DictationHUDModel& model_;
    Executor& mainLoop_;
    WorkingAreaSource workingArea_;
    HeadsUpSurfaceFactory surfaces_;
    std::unique_ptr<HeadsUpPanel> panel_;
    TimerHandle removalTask_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>();
};

} // namespace kestrune
