/*
 * Turns a window command into a target frame by arithmetic on the values passed in, with no state
 * kept between calls. plan finds the display the window is on, then centres the window, throws it
 * to a side, moves it to another display or fills a fixed region. Throws alone return a CycleMark;
 * handing it back as known lets the next throw carry on the cycle. Full display frames decide
 * which display is meant and how displays are ordered, while visible frames decide where a window
 * goes.
 */
#include "VeskEngine/Window/WindowGeometry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace kestrune {

namespace {

// std::round rounds halves away from zero.
double rounded(double value) {
    return std::round(value);
}

HorizontalSide opposite(HorizontalSide side) {
    return side == HorizontalSide::left ? HorizontalSide::right : HorizontalSide::left;
}

// Repeated throws to one side step through half, third and two thirds, then cross to the next
// display. On a visible frame 1200 wide that gives widths of 600, 400 and 800. A window that
// matches no stage starts at the half.
std::optional<WindowPlan> throwPlan(HorizontalSide side, const Rect& window, const DisplayLayout& current,
                                    const std::vector<DisplayLayout>& displays,
                                    std::optional<CycleMark> known) {
    const Rect& visible = current.visibleFrame;
    // A mark for the same side is believed without comparing frames, so it must describe where the
    // window is now; WindowHistory::chain drops it once the window has strayed. A mark for the
    // other side is ignored and the frame decides.
    const std::optional<ThrowStage> stage = known && known->side == side
                                                ? std::optional(known->stage)
                                                : WindowGeometry::stage(window, side, current);
    const auto at = [&](const Rect& frame, HorizontalSide markSide, ThrowStage markStage) {
        return WindowPlan{frame, CycleMark{markSide, markStage}};
    };
    if (!stage) {
        return at(WindowGeometry::frame(region(ThrowStage::half, side), visible), side, ThrowStage::half);
    }
    switch (*stage) {
    case ThrowStage::half:
        return at(WindowGeometry::frame(region(ThrowStage::third, side), visible), side, ThrowStage::third);
    case ThrowStage::third:
        return at(WindowGeometry::frame(region(ThrowStage::twoThirds, side), visible), side,
                  ThrowStage::twoThirds);
    case ThrowStage::twoThirds:
        break;
    }
    const std::optional<DisplayLayout> next = WindowGeometry::neighbour(current, side, displays);
    // With no display further that way, the cycle starts again at the half on this one.
    if (!next) {
        return at(WindowGeometry::frame(region(ThrowStage::half, side), visible), side, ThrowStage::half);
    }
    // Lands beside the display it came from.
    const HorizontalSide landing = opposite(side);
    // The mark carries the landing side, not the thrown one. After a throw left lands in the right
    // half of the next display, another throw left finds no left stage and takes that display's
    // left half, so the window walks across the desktop.
    return at(WindowGeometry::frame(region(ThrowStage::half, landing), next->visibleFrame), landing,
              ThrowStage::half);
}

} // namespace

ScreenRegion region(ThrowStage stage, HorizontalSide side) {
    const bool left = side == HorizontalSide::left;
    switch (stage) {
    case ThrowStage::half:
        return left ? ScreenRegion::leftHalf() : ScreenRegion::rightHalf();
    case ThrowStage::third:
        return left ? ScreenRegion::leftThird() : ScreenRegion::rightThird();
    case ThrowStage::twoThirds:
        break;
    }
    return left ? ScreenRegion::leftTwoThirds() : ScreenRegion::rightTwoThirds();
}

// Decides nothing about whether the window can be moved; none simply means there is no frame to
// set. An empty display list also ends here, since display then finds nothing.
std::optional<WindowPlan> WindowGeometry::plan(WindowCommand command, const Rect& window,
                                               const std::vector<DisplayLayout>& displays, bool isResizable,
                                               std::optional<CycleMark> known) {
    const std::optional<DisplayLayout> current = display(window, displays);
    if (!current) {
        return std::nullopt;
    }
    switch (command) {
    case WindowCommand::center:
        return WindowPlan{centered(window, current->visibleFrame), std::nullopt};
    case WindowCommand::nextDisplay:
        return movePlan(window, *current, displays, 1, isResizable);
    case WindowCommand::previousDisplay:
        return movePlan(window, *current, displays, -1, isResizable);
    case WindowCommand::throwLeft:
        return throwPlan(HorizontalSide::left, window, *current, displays, known);
    case WindowCommand::throwRight:
        return throwPlan(HorizontalSide::right, window, *current, displays, known);
    case WindowCommand::restore:
    case WindowCommand::hideApp:
    case WindowCommand::quitApp:
        return std::nullopt;
    default:
        break;
    }
    // Commands without a case of their own get a fixed region here, if they have one. The plan has
    // no mark, yet a throw can still pick up from it: a window put in the left half matches that
    // stage by its frame, so a throw left goes on to the third.
    const std::optional<ScreenRegion> placement = region(command);
    if (!placement) {
        return std::nullopt;
    }
    return WindowPlan{frame(*placement, current->visibleFrame), std::nullopt};
}

std::optional<DisplayLayout> WindowGeometry::display(const Rect& window,
                                                     const std::vector<DisplayLayout>& layouts) {
    const DisplayLayout* best = nullptr;
    double bestOverlap = 0;
    for (const DisplayLayout& layout : layouts) {
        const double overlap = window.overlapArea(layout.frame);
        // Starting from zero with a strict comparison means a window that merely touches a display
        // does not count as overlapping it.
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = &layout;
        }
    }
    if (best) {
        return *best;
    }
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const DisplayLayout& layout : layouts) {
        const Rect& frame = layout.frame;
        // The gap on an axis is zero where the ranges overlap. For a display spanning 0 to 1920
        // and a window spanning 2000 to 2400, dx is the largest of -2400, 80 and 0, so 80.
        const double dx = std::max({frame.minX() - window.maxX(), window.minX() - frame.maxX(), 0.0});
        const double dy = std::max({frame.minY() - window.maxY(), window.minY() - frame.maxY(), 0.0});
        const double distance = std::sqrt(dx * dx + dy * dy);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &layout;
        }
    }
    return best ? std::optional(*best) : std::nullopt;
}

Rect WindowGeometry::frame(const ScreenRegion& region, const Rect& visible) {
    // Region values are fractions of the visible frame. For a width of 1000 and a region from 1/3
    // to 2/3, the edges round to 333 and 667 and the width becomes 334; rounding the width by
    // itself would give 333 and leave a gap of one point.
    const double left = rounded(visible.minX() + visible.width * region.x);
    const double top = rounded(visible.minY() + visible.height * region.y);
    const double right = rounded(visible.minX() + (region.x + region.width) * visible.width);
    const double bottom = rounded(visible.minY() + (region.y + region.height) * visible.height);
    return {left, top, right - left, bottom - top};
}

Rect WindowGeometry::centered(const Rect& rect, const Rect& visible) {
    const double width = rounded(std::min(visible.width, rect.width));
    const double height = rounded(std::min(visible.height, rect.height));
    // The offset uses the size already rounded. A window 801 wide in a visible frame of 1440 from
    // 0 gets x 319.5, rounded to 320.
    return {rounded(visible.minX() + (visible.width - width) * 0.5),
            rounded(visible.minY() + (visible.height - height) * 0.5), width, height};
}

// Comparing edges rather than origin and size bounds the drift on each side: 6 to 714 still
// matches 0 to 720, though it is 12 narrower.
bool WindowGeometry::matches(const Rect& a, const Rect& b) {
    constexpr double tolerance = 8;
    return std::abs(a.minX() - b.minX()) <= tolerance && std::abs(a.maxX() - b.maxX()) <= tolerance &&
           std::abs(a.minY() - b.minY()) <= tolerance && std::abs(a.maxY() - b.maxY()) <= tolerance;
}

std::optional<DisplayLayout> WindowGeometry::neighbour(const DisplayLayout& display, HorizontalSide side,
                                                       const std::vector<DisplayLayout>& layouts) {
    const double midX = display.frame.midX();
    const double midY = display.frame.midY();
    const DisplayLayout* best = nullptr;
    for (const DisplayLayout& candidate : layouts) {
        if (candidate.id == display.id) {
            continue;
        }
        const double beyond =
            side == HorizontalSide::right ? candidate.frame.midX() - midX : midX - candidate.frame.midX();
        // Centres must differ by more than one point, so displays stacked above each other with
        // the same centre are not neighbours to the left or right.
        if (beyond <= 1) {
            continue;
        }
        if (!best) {
            best = &candidate;
            continue;
        }
        const double dx = std::abs(candidate.frame.midX() - midX);
        const double bestDx = std::abs(best->frame.midX() - midX);
        // Horizontal distance decides first, whatever the height: a display 1000 across and 900
        // down beats one 1900 across and level. Vertical distance only settles exact ties, and
        // after that the earlier layout stays.
        if (dx < bestDx ||
            (dx == bestDx && std::abs(candidate.frame.midY() - midY) < std::abs(best->frame.midY() - midY))) {
            best = &candidate;
        }
    }
    return best ? std::optional(*best) : std::nullopt;
}

std::optional<ThrowStage> WindowGeometry::stage(const Rect& window, HorizontalSide side,
                                                const DisplayLayout& display) {
    for (ThrowStage stage : allCases<ThrowStage>()) {
        // Top and bottom edges have to match too, so a window of the right width but half the
        // height is at no stage. In a visible frame 1200 wide, a full-height window from 0 to 405
        // misses the half at 600 and matches the third at 400.
        if (matches(frame(region(stage, side), display.visibleFrame), window)) {
            return stage;
        }
    }
    return std::nullopt;
}

std::optional<WindowPlan> WindowGeometry::movePlan(const Rect& window, const DisplayLayout& current,
                                                   const std::vector<DisplayLayout>& displays, int offset,
                                                   bool isResizable) {
    if (displays.size() < 2) {
        return std::nullopt;
    }
    std::vector<DisplayLayout> sorted = displays;
    // Displays with equal left edges go top to bottom, and the stable sort keeps the given order
    // for identical origins, so stepping forward and back visits the same sequence.
    std::stable_sort(sorted.begin(), sorted.end(), [](const DisplayLayout& a, const DisplayLayout& b) {
        return a.frame.minX() != b.frame.minX() ? a.frame.minX() < b.frame.minX()
                                                : a.frame.minY() < b.frame.minY();
    });
    const auto found = std::find_if(sorted.begin(), sorted.end(),
                                    [&](const DisplayLayout& layout) { return layout.id == current.id; });
    if (found == sorted.end()) {
        return std::nullopt;
    }
    const auto count = static_cast<long>(sorted.size());
    // The remainder of a negative offset is negative in C++, so count is added before the last
    // modulo. With three displays, going back from index 0 gives (0 - 1 + 3) % 3 = 2.
    const long index = ((found - sorted.begin()) + offset % count + count) % count;
    const Rect& from = current.visibleFrame;
    const Rect& to = sorted[static_cast<std::size_t>(index)].visibleFrame;
    return WindowPlan{isResizable ? scaled(window, from, to) : carried(window, from, to), std::nullopt};
}

Rect WindowGeometry::scaled(const Rect& rect, const Rect& from, const Rect& to) {
    // Divides by the size of from, which must not be zero. Going from 0 to 1000 onto 1000 to 3000,
    // a window at 250 and 500 wide lands at 1500 and 1000 wide.
    const Rect result{rounded(to.minX() + (rect.minX() - from.minX()) * to.width / from.width),
                      rounded(to.minY() + (rect.minY() - from.minY()) * to.height / from.height),
                      std::min(to.width, rounded(rect.width * to.width / from.width)),
                      std::min(to.height, rounded(rect.height * to.height / from.height))};
    return inside(result, to);
}

Rect WindowGeometry::carried(const Rect& rect, const Rect& from, const Rect& to) {
    // Scales the centre, then steps back half the unchanged size. With the displays 0 to 1000 and
    // 1000 to 3000, a window at 250 and 500 wide has its centre go from 500 to 2000 and its left
    // edge to 1750.
    const Rect result{
        rounded(to.minX() + (rect.midX() - from.minX()) * to.width / from.width - rect.width * 0.5),
        rounded(to.minY() + (rect.midY() - from.minY()) * to.height / from.height - rect.height * 0.5),
        rect.width, rect.height};
    return inside(result, to);
}

Rect WindowGeometry::inside(const Rect& rect, const Rect& visible) {
    // The inner max keeps the upper limit from falling below the lower one. In a visible frame
    // from 0 to 1000, a window 300 wide at 900 moves to 700, while one 1200 wide gets limit 0 and
    // sits at the left edge.
    return {std::min(std::max(rect.minX(), visible.minX()),
                     std::max(visible.minX(), visible.maxX() - rect.width)),
            std::min(std::max(rect.minY(), visible.minY()),
                     std::max(visible.minY(), visible.maxY() - rect.height)),
            rect.width, rect.height};
}

} // namespace kestrune
