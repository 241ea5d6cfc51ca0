#pragma once

// Recording stand-ins for the engine's collaborators.

#include "VeskEngine/ActionExecuting.hpp"
#include "VeskEngine/EventPosting.hpp"
#include "VeskRules/Actions/Action.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrune::test {

// Records every call as one line ("perform f1 shortcut down", "rotate volume cw 1.5") and answers
// with `nextResult` when set (once) or with `failWith` for every call.
class RecordingExecutor final : public ActionExecuting {
public:
    ActionResult perform(const Action& action, PhysicalInput input, bool isDown) override {
        calls.push_back("perform " + std::string(rawValue(input)) + " " +
                        std::string(rawValue(action.kind())) + (isDown ? " down" : " up"));
        performed.push_back(action);
        if (onPerform) {
            onPerform();
        }
        return answer();
    }
    ActionResult rotate(const KnobFunction& function, bool clockwise, double steps) override {
        calls.push_back("rotate " + std::string(rawValue(function.kind())) + (clockwise ? " cw " : " ccw ") +
                        std::to_string(steps));
        rotations.push_back(steps);
        return answer();
    }

    std::vector<std::string> calls;
    std::vector<Action> performed;
    std::vector<double> rotations;
    std::optional<ActionError> failWith;
    std::function<void()> onPerform;

private:
    ActionResult answer() const {
        if (failWith) {
            return std::unexpected(*failWith);
        }
        return {};
    }
};

// Records posted events as lines: "key 8 1 down", "media soundUp up", "scroll 9 0", "text ab".
class RecordingPoster final : public EventPosting {
public:
    ActionResult postKey(std::uint16_t keyCode, Modifiers modifiers, bool isDown) override {
        return record("key " + std::to_string(keyCode) + " " + std::to_string(modifiers.rawValue()) +
                      (isDown ? " down" : " up"));
    }
    ActionResult postMediaKey(MediaKey key, bool isDown) override {
        return record("media " + std::string(name(key)) + (isDown ? " down" : " up"));
    }
    ActionResult postScroll(std::int32_t pixelsDown, std::int32_t pixelsRight) override {
        ActionResult result =
            record("scroll " + std::to_string(pixelsDown) + " " + std::to_string(pixelsRight));
        if (result) {
            scrolls.push_back({pixelsDown, pixelsRight});
        }
        return result;
    }
    ActionResult postText(std::string_view text) override { return record("text " + std::string(text)); }

    struct Scroll {
        std::int32_t down;
        std::int32_t right;
        bool operator==(const Scroll&) const = default;
    };

    std::vector<std::string> events;
    std::vector<Scroll> scrolls;
    // Set to make every later post fail with it, recording nothing.
    std::optional<ActionError> failWith;

private:
    ActionResult record(std::string line) {
        if (failWith) {
            return std::unexpected(*failWith);
        }
        events.push_back(std::move(line));
        return {};
    }
};

} // namespace kestrune::test
