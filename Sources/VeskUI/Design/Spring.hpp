#pragma once

#include "VeskUI/Design/ThemeMetrics.hpp"

namespace kestrune {

// How far a spring released from 0 toward 1 has got after some seconds (it may overshoot).
double springProgress(const Theme::Spring& spring, double seconds);
// When the spring is as good as at rest: within a thousandth of its target from then on.
double springSettleTime(const Theme::Spring& spring);
// How far an ease from 0 toward 1 has got after some seconds.
double easeProgress(const Theme::Ease& ease, double seconds);

// Either movement's progress after some seconds, and the time it takes to land.
double movementProgress(const Theme::Movement& movement, double seconds);
double movementDuration(const Theme::Movement& movement);

// One switch for every animation of the controls: tests and renders turn it off, and every move,
// fade and spring then lands at once.
namespace Animations {
bool areInstant();
void setInstant(bool instant);
} // namespace Animations

} // namespace kestrune
