#pragma once

// Whether the files and folders that keys open are still there, as last seen. The answer is read
// on every redraw, so it comes from this record; the file system is asked away from the main
// loop, so that a dead network mount cannot freeze the window. A path not answered yet counts as
// present.

#include "Platform/Values/Observable.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kestrune {

class Executor;

class PathPresence {
public:
    // Finds out whether something is at the path and calls `answer` with it on the main loop.
    using Probe = std::function<void(std::string path, std::function<void(bool exists)> answer)>;

    // Asks the file system on the background worker and answers on `mainLoop`.
    static Probe offMainThread(Executor& mainLoop);

    explicit PathPresence(Probe probe);
    PathPresence(const PathPresence&) = delete;
    PathPresence& operator=(const PathPresence&) = delete;

    // The last answer for the path, or true while there is none; a path seen for the first time is
    // asked about.
    bool exists(std::string_view path);
    // Asks again about every path seen (the files may have come or gone while the window was away).
    void recheck();

    // An answer differs from the one given so far.
    Signal<> changed;

private:
    struct Entry {
        bool exists = true;
        bool asking = false;
    };

    void ask(const std::string& path);

    Probe probe_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::shared_ptr<PathPresence*> lifetime_;
};

} // namespace kestrune
