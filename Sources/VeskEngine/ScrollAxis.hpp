#pragma once

namespace kestrune {

// Which way knob scrolling moves: pixels down or pixels right.
enum class ScrollAxis { vertical, horizontal };

} // namespace kestrune
