#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// Opening apps, files and addresses, and running Shortcuts, as actions and routines need them.
// Apps are named by their identifier (on Linux the desktop entry's ID).
class SystemOpening {
public:
    enum class PathKind { file, folder };

    virtual ~SystemOpening() = default;

    // Where the app is installed; none when no app has the identifier.
    virtual std::optional<std::string> applicationLocation(std::string_view appID) const = 0;
    // Starts the app and returns at once, without waiting for it; false when it could not be
    // started (its program is missing, its entry is broken).
    virtual bool launchApp(const std::string& location, const std::vector<std::string>& arguments) = 0;
    // Opens the address with its default handler; false when that failed.
    virtual bool openURL(const std::string& address) = 0;
    // Hands all the addresses to one app at once; false when no app has the identifier.
    virtual bool openURLs(const std::vector<std::string>& addresses, std::string_view appID) = 0;
    // Opens the file or folder with its default handler; false when that failed.
    virtual bool openFile(const std::string& path) = 0;

    // What is at the path; none when nothing is.
    virtual std::optional<PathKind> pathKind(const std::string& path) const = 0;
    virtual std::string homeDirectory() const = 0;

    // Runs the Shortcut; `done` is called once, on the main loop, with whether it succeeded. The
    // result ends the Shortcut early.
    virtual std::function<void()> runShortcut(const std::string& name,
                                              std::move_only_function<void(bool)> done) = 0;
};

} // namespace kestrune
