#pragma once

// The lights of the keyboard drawing, from the lights' façade: what the drawing simulates now,
// the keys' own colours for it, and a clock that hands the drawing a frame whenever it changes or
// moves. The drawing tells it when it is on screen and when its window's activation changes; it
// repaints its keycaps from each frame. Main loop only.

#include "Platform/Values/Observable.hpp"
#include "VeskUI/Lights/Simulation/SimulationClock.hpp"

#include <vector>

namespace kestrune {

class KeyLightsStore;
class KeyboardLayout;

namespace KeyboardLightDrawing {

// The plan for the façade's simulation surface and its lights store's state.
LightSimulationPlan plan(KeyLightsStore& keyLights);
// For the keys' own colours: what the selected profile (else the global one) shows on each lit
// placement of the layout; empty for any other plan.
PlacementColors perKeyColors(const KeyLightsStore& keyLights, const KeyboardLayout& layout,
                             const LightSimulationPlan& plan);

} // namespace KeyboardLightDrawing

class KeyboardLightSource {
public:
    // `onFrame` gets every frame the drawing is to show.
    KeyboardLightSource(KeyLightsStore& keyLights, SimulationClock::FrameHandler onFrame);
    KeyboardLightSource(const KeyboardLightSource&) = delete;
    KeyboardLightSource& operator=(const KeyboardLightSource&) = delete;

    SimulationClock& clock() { return clock_; }
    const SimulationClock& clock() const { return clock_; }

private:
    void update();

    KeyLightsStore& keyLights_;
    SimulationClock clock_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
