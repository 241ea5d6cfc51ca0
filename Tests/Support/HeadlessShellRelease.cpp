/*
 * Turns commands and paths meant for a release into ones this machine can use. The constructor
 * asks the root script once where the named release's root lies, and the command and file lookups
 * build on that answer. With an empty name nothing is asked and both return their input unchanged.
 */
#include "HeadlessShellRelease.hpp"

#include "ProgramRun.hpp"

#include <cstdlib>

namespace kestrune::test {

namespace {

constexpr const char* rootScript = KESTRUNE_DEBIAN_ROOT_SCRIPT;

} // namespace

const HeadlessShellRelease& HeadlessShellRelease::current() {
    static const HeadlessShellRelease release = [] {
        const char* name = std::getenv("KESTRUNE_DESKTOP_RELEASE");
        return HeadlessShellRelease(name ? name : "");
    }();
    return release;
}

HeadlessShellRelease::HeadlessShellRelease(std::string name)
    : name_(std::move(name)) {
    if (name_.empty()) {
        return;
    }
    std::string folder = testing::runProgram({"/bin/bash", rootScript, "path", name_}).output;
    // The path is read from the script's output, so its closing line breaks would otherwise become
    // part of the folder's name.
    while (!folder.empty() && folder.back() == '\n') {
        folder.pop_back();
    }
    root_ = folder;
}

std::string HeadlessShellRelease::description() const {
    return name_.empty() ? "this machine" : "the root of " + name_ + " (scripts/setup.sh --tests makes it)";
}

std::vector<std::string> HeadlessShellRelease::command(const std::vector<std::string>& arguments) const {
    if (name_.empty()) {
        return arguments;
    }
    // The programs started in a session of the test's own have a home of their own: the root is
    // named where this process found it.
    std::vector<std::string> inside = {"/usr/bin/env", "KESTRUNE_ROOTS=" + root_.parent_path().string(),
                                       "/bin/bash",    rootScript,
                                       "run",          name_};
    inside.insert(inside.end(), arguments.begin(), arguments.end());
    return inside;
}

std::filesystem::path HeadlessShellRelease::file(const std::filesystem::path& path) const {
    if (name_.empty()) {
        return path;
    }
    // relative_path() drops the leading slash. Joining an absolute path would replace root_
    // altogether, so "/usr/bin/sway" would name this machine's file, not the release's.
    return root_.empty() ? std::filesystem::path() : root_ / path.relative_path();
}

} // namespace kestrune::test
