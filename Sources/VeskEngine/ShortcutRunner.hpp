#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace kestrune {

class Executor;

// Runs the user's Shortcuts: the executable files of one folder, each started by its own path,
// with no arguments, nothing on its input and its output discarded. Success is an exit with
// status 0. There is no time limit: a Shortcut that never ends never reports.
class ShortcutRunner {
public:
    ShortcutRunner(std::filesystem::path folder, Executor& mainLoop);

    // `done` is called once, on the main loop, after `run` returned. A name that is not a file
    // of the folder (empty, ".", "..", holding "/") fails without starting anything.
    void run(const std::string& name, std::move_only_function<void(bool)> done);

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    Executor& mainLoop_;
    // Reports that reach the main loop after the runner went away are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace kestrune
