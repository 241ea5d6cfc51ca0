#pragma once

// What the heads-up displays' tests show and how they let Qt draw it.

#include "VeskRules/Knob/KnobFunction.hpp"
#include "VeskRules/Knob/KnobMode.hpp"

#include <QCoreApplication>
#include <QEventLoop>

namespace kestrune::testing {

// A knob mode of `kind`'s function, as the knob's display shows it.
inline KnobMode knobMode(KnobFunctionKind kind) {
    KnobMode mode;
    mode.function = KnobFunction::of(kind);
    return mode;
}

// Lets Qt run what it has queued (a fade's steps, a repaint) for a moment.
inline void pumpQt() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace kestrune::testing
