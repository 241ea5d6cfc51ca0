#pragma once

#include "VeskEngine/ProcessCommandRunner.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace kestrune {

class Executor;

// Runs the user's Shortcuts: the executable files of one folder, each started by its own path,
// with no arguments and nothing on its input, supervised as shell commands are: its output is
// read and dropped, it leads a process group of its own, and the group is ended after the longest
// time a routine gives a command, on a cancel, or when the runner goes away. Success is an exit
// with status 0.
class ShortcutRunner {
public:
    ShortcutRunner(std::filesystem::path folder, Executor& mainLoop);

    // `done` is called once, on the main loop, after `run` returned, unless the runner went away
    // first. A name that is not a file of the folder (empty, ".", "..", holding "/") fails without
    // starting anything. The cancel ends the Shortcut, which then reports false.
    CommandRunning::Cancel run(const std::string& name, std::move_only_function<void(bool)> done);

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    Executor& mainLoop_;
    ProcessCommandRunner processes_;
    // Reports that reach the main loop after the runner went away are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace kestrune
