#pragma once

#include "Platform/Input/SyntheticInputSink.hpp"

#include <memory>

namespace kestrune {

class UinputPort;

// The sink the application posts through: XTest on an X11 display (it also types any text and
// sees the modifiers the user holds), else a uinput device of its own; none when neither can be
// opened, which is what "may not post events" means here. `display` null means $DISPLAY.
std::unique_ptr<SyntheticInputSink> openSyntheticInputSink(UinputPort& port, const char* display = nullptr);

} // namespace kestrune
