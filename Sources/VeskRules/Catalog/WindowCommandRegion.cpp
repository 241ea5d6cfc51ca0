/*
 * Looks a window command up in one constexpr table whose rows hold an optional region and an
 * optional throw side. The table is indexed by the command's enumerator value, so its rows must
 * follow the declaration order, which is checked at compile time. The region for the picture goes
 * through the same lookup and differs from it for center alone.
 */
#include "VeskRules/Catalog/WindowCommandRegion.hpp"

#include <array>

namespace kestrune {

namespace {

struct Placement {
    WindowCommand command;
    // Empty when the command has no fixed region. A throw fills both this field and
    // throwDirection.
    std::optional<ScreenRegion> region;
    std::optional<HorizontalSide> throwDirection;
};

using R = ScreenRegion;

// One row per command, in declaration order.
constexpr std::array<Placement, enumCount<WindowCommand>> placements = {{
    {WindowCommand::leftHalf, R::leftHalf(), {}},
    {WindowCommand::rightHalf, R::rightHalf(), {}},
    {WindowCommand::topHalf, R::topHalf(), {}},
    {WindowCommand::bottomHalf, R::bottomHalf(), {}},
    {WindowCommand::topLeft, R::topLeft(), {}},
    {WindowCommand::topRight, R::topRight(), {}},
    {WindowCommand::bottomLeft, R::bottomLeft(), {}},
    {WindowCommand::bottomRight, R::bottomRight(), {}},
    {WindowCommand::leftThird, R::leftThird(), {}},
    {WindowCommand::centerThird, R::centerThird(), {}},
    {WindowCommand::rightThird, R::rightThird(), {}},
    {WindowCommand::leftTwoThirds, R::leftTwoThirds(), {}},
    {WindowCommand::rightTwoThirds, R::rightTwoThirds(), {}},
    {WindowCommand::maximize, R::full(), {}},
    {WindowCommand::almostMaximize, R::almostFull(), {}},
    {WindowCommand::center, {}, {}},
    {WindowCommand::restore, {}, {}},
    {WindowCommand::nextDisplay, {}, {}},
    {WindowCommand::previousDisplay, {}, {}},
    {WindowCommand::throwLeft, R::leftHalf(), HorizontalSide::left},
    {WindowCommand::throwRight, R::rightHalf(), HorizontalSide::right},
    {WindowCommand::hideApp, {}, {}},
    {WindowCommand::quitApp, {}, {}},
}};

// Compares each row's command with the row's own index: row 3, for example, must hold bottomHalf.
// A swapped or misplaced row then stops the build instead of giving one command the region of
// another.
constexpr bool inDeclarationOrder() {
    for (std::size_t index = 0; index < placements.size(); ++index) {
        if (placements[index].command != static_cast<WindowCommand>(index)) {
            return false;
        }
    }
    return true;
}
static_assert(inDeclarationOrder());

// There is no bounds check, so the command must be a declared enumerator. The reference points
// into the static table and stays valid for the whole run.
const Placement& placement(WindowCommand command) {
    return placements[static_cast<std::size_t>(command)];
}

} // namespace

std::optional<ScreenRegion> region(WindowCommand command) {
    return placement(command).region;
}

std::optional<ScreenRegion> diagramRegion(WindowCommand command) {
    // Centering keeps the window's own size, so only the picture needs a region for it.
    if (command == WindowCommand::center) {
        return ScreenRegion::centered();
    }
    return region(command);
}

std::optional<HorizontalSide> throwDirection(WindowCommand command) {
    return placement(command).throwDirection;
}

} // namespace kestrune
