#pragma once

// The arithmetic of the window commands: where a command puts a window, given its frame, the
// displays and where an earlier throw left it. Pure; everything is in window space (y down), and
// every computed coordinate is rounded to a whole point, halves away from zero.

#include "Platform/Values/EnumTable.hpp"
#include "Platform/Values/Rect.hpp"
#include "VeskEngine/Window/DisplayLayout.hpp"
#include "VeskRules/Catalog/ScreenRegion.hpp"
#include "VeskRules/Catalog/WindowCommand.hpp"
#include "VeskRules/Catalog/WindowCommandRegion.hpp"

#include <optional>
#include <vector>

namespace kestrune {

// The size steps of the throw cycle, in cycle order.
KESTRUNE_ENUM(ThrowStage, half, third, twoThirds);

ScreenRegion region(ThrowStage stage, HorizontalSide side);

// Where a throw left a window.
struct CycleMark {
    HorizontalSide side = HorizontalSide::left;
    ThrowStage stage = ThrowStage::half;

    bool operator==(const CycleMark&) const = default;
};

struct WindowPlan {
    Rect frame;
    std::optional<CycleMark> mark; // only after a throw

    bool operator==(const WindowPlan&) const = default;
};

struct WindowGeometry {
    // The frame to give the window, or none when the command places nothing (restore, hide, quit)
    // or the window lies on no display.
    static std::optional<WindowPlan> plan(WindowCommand command, const Rect& window,
                                          const std::vector<DisplayLayout>& displays, bool isResizable,
                                          std::optional<CycleMark> known);

    // The display the window overlaps most (the first on a tie); the nearest one by edge gap when
    // it overlaps none.
    static std::optional<DisplayLayout> display(const Rect& window,
                                                const std::vector<DisplayLayout>& layouts);
    // The region's frame; its edges are rounded rather than its size, so neighbouring regions meet.
    static Rect frame(const ScreenRegion& region, const Rect& visible);
    // Keeps the size (shrunk to the visible frame when larger) and centres it.
    static Rect centered(const Rect& rect, const Rect& visible);
    // Each edge within 8 points of the same edge of the other.
    static bool matches(const Rect& a, const Rect& b);
    // The nearest display whose centre lies beyond this one's toward the side.
    static std::optional<DisplayLayout> neighbour(const DisplayLayout& display, HorizontalSide side,
                                                  const std::vector<DisplayLayout>& layouts);
    // The first throw stage of the side whose frame the window matches.
    static std::optional<ThrowStage> stage(const Rect& window, HorizontalSide side,
                                           const DisplayLayout& display);
    // To the display `offset` places away in left-to-right order, wrapping around.
    static std::optional<WindowPlan> movePlan(const Rect& window, const DisplayLayout& current,
                                              const std::vector<DisplayLayout>& displays, int offset,
                                              bool isResizable);
    // Position and size proportional to the visible frames.
    static Rect scaled(const Rect& rect, const Rect& from, const Rect& to);
    // Size kept, centre proportional.
    static Rect carried(const Rect& rect, const Rect& from, const Rect& to);
    // Size kept, origin moved into the visible frame (to its top-left edge when it does not fit).
    static Rect inside(const Rect& rect, const Rect& visible);
};

} // namespace kestrune
