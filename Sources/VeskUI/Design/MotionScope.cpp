#include "VeskUI/Design/MotionScope.hpp"

#include <utility>

namespace kestrune {

namespace {

std::optional<Theme::Movement>& movementInForce() {
    static std::optional<Theme::Movement> movement;
    return movement;
}

} // namespace

void withMotion(const Theme::Movement& movement, const std::function<void()>& change) {
    // Restored on the way out even when the change throws, so that no later edit moves by mistake.
    struct Restore {
        std::optional<Theme::Movement> previous;
        ~Restore() { movementInForce() = previous; }
    } restore{std::exchange(movementInForce(), movement)};
    change();
}

std::optional<Theme::Movement> motionInForce() {
    return movementInForce();
}

} // namespace kestrune
