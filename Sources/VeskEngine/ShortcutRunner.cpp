#include "VeskEngine/ShortcutRunner.hpp"

#include "Platform/Executor.hpp"
#include "Platform/Log.hpp"
#include "Platform/ProcessSpawn.hpp"

#include <cstring>
#include <spdlog/spdlog.h>
#include <thread>

namespace kestrune {

namespace {

bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

} // namespace

ShortcutRunner::ShortcutRunner(std::filesystem::path folder, Executor& mainLoop)
    : folder_(std::move(folder))
    , mainLoop_(mainLoop) {}

void ShortcutRunner::run(const std::string& name, std::move_only_function<void(bool)> done) {
    // Holds nothing of the runner: the waiter may report after it went away.
    const auto report = [&loop = mainLoop_, alive = std::weak_ptr(alive_)](
                            std::move_only_function<void(bool)> done, bool succeeded) {
        loop.post([alive, done = std::move(done), succeeded]() mutable {
            if (alive.lock()) {
                done(succeeded);
            }
        });
    };
    if (!isPlainName(name)) {
        logger(LogCategory::shortcut).error("not a Shortcut name: {}", name);
        return report(std::move(done), false);
    }
    const std::string path = (folder_ / name).native();
    const auto child = spawnProcess({.path = path, .arguments = {path}, .newProcessGroup = true});
    if (!child) {
        logger(LogCategory::shortcut).error("could not start {}: {}", path, std::strerror(child.error()));
        return report(std::move(done), false);
    }
    // Waiting blocks; the waiter is detached so that a Shortcut that never ends holds nothing up.
    std::thread([pid = *child, report, done = std::move(done)]() mutable {
        report(std::move(done), waitForExit(pid) == 0);
    }).detach();
}

} // namespace kestrune
