#pragma once

// Recording stand-ins for the engine's collaborators.

#include "VeskEngine/ActionExecuting.hpp"
#include "VeskEngine/CommandRunning.hpp"
#include "VeskEngine/EventPosting.hpp"
#include "VeskEngine/SystemOpening.hpp"
#include "VeskRules/Actions/Action.hpp"

#include <functional>
#include <map>
#include <optional>
#include <set>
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

// Apps, paths and Shortcuts as the test sets them up; records what was opened as lines
// ("launch /apps/x.desktop 2", "url https://a/", "urls firefox https://a/", "file /tmp/a",
// "shortcut Oi", "stop shortcut Oi"). Shortcut runs wait in `shortcuts` until the test completes
// them; apps at a location of `unstartable` are found but fail to start.
class RecordingOpener final : public SystemOpening {
public:
    std::optional<std::string> applicationLocation(std::string_view appID) const override {
        const auto found = apps.find(std::string(appID));
        return found == apps.end() ? std::nullopt : std::optional(found->second);
    }
    bool launchApp(const std::string& location, const std::vector<std::string>& arguments) override {
        std::string line = "launch " + location;
        for (const std::string& argument : arguments) {
            line += " " + argument;
        }
        opened.push_back(line);
        return !unstartable.contains(location);
    }
    bool openURL(const std::string& address) override {
        opened.push_back("url " + address);
        return !refusedAddresses.contains(address);
    }
    bool openURLs(const std::vector<std::string>& addresses, std::string_view appID) override {
        if (!apps.contains(std::string(appID))) {
            return false;
        }
        std::string line = "urls " + std::string(appID);
        for (const std::string& address : addresses) {
            line += " " + address;
        }
        opened.push_back(line);
        return true;
    }
    bool openFile(const std::string& path) override {
        opened.push_back("file " + path);
        return paths.contains(path) && !refusedFiles;
    }
    std::optional<PathKind> pathKind(const std::string& path) const override {
        const auto found = paths.find(path);
        return found == paths.end() ? std::nullopt : std::optional(found->second);
    }
    std::string homeDirectory() const override { return "/home/ana"; }
    std::function<void()> runShortcut(const std::string& name,
                                      std::move_only_function<void(bool)> done) override {
        opened.push_back("shortcut " + name);
        shortcuts.push_back(std::move(done));
        return [this, name] { opened.push_back("stop shortcut " + name); };
    }

    std::map<std::string, std::string> apps;
    std::map<std::string, PathKind> paths;
    std::set<std::string> refusedAddresses;
    std::set<std::string> unstartable;
    bool refusedFiles = false;
    std::vector<std::string> opened;
    std::vector<std::move_only_function<void(bool)>> shortcuts;
};

// Commands that end when the test says so.
class ScriptedCommands final : public CommandRunning {
public:
    struct Started {
        std::string script;
        std::chrono::duration<double> timeout;
        Completion done;
        bool cancelled = false;
    };
    Cancel run(std::string script, std::chrono::duration<double> timeout, Completion done) override {
        started.push_back({std::move(script), timeout, std::move(done)});
        const std::size_t index = started.size() - 1;
        return [this, index] { started[index].cancelled = true; };
    }
    std::vector<Started> started;
};

} // namespace kestrune::test
