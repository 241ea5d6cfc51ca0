/*
 * Opens apps, addresses and files through GIO and turns its results into the plain answers of
 * SystemOpening, writing launch errors to the opener log. An app is opened in two steps:
 * `applicationLocation` finds the path of its desktop entry, and `launchApp` takes that path.
 * Shortcuts are passed on to the ShortcutRunner, which shares the main loop given here.
 */
#include "VeskEngine/DesktopOpener.hpp"

#include "Platform/Files/UserFolders.hpp"
#include "Platform/Gio/GioDesktop.hpp"
#include "Platform/Logging/Log.hpp"
#include "VeskRules/AppIdentity.hpp"

#include <spdlog/spdlog.h>

namespace kestrune {

// The home path is copied, so `folders` need not outlive the opener.
DesktopOpener::DesktopOpener(std::filesystem::path shortcutsFolder, const UserFolders& folders,
                             Executor& mainLoop)
    : shortcuts_(std::move(shortcutsFolder), mainLoop)
    , home_(folders.home) {}

// An app named by its macOS identifier opens as its Linux build, or as the counterpart that takes the
// same keys.
std::optional<std::string> DesktopOpener::applicationLocation(std::string_view appID) const {
    // The lookup is handed over as a callback, so an ID counts as found only when a desktop entry
    // exists for it.
    return AppIdentity::throughLinuxIDs(appID, [](std::string_view id) { return gio::desktopEntryPath(id); });
}

bool DesktopOpener::launchApp(const std::string& location, const std::vector<std::string>& arguments) {
    const auto launched = gio::launchDesktopEntry(location, arguments);
    if (!launched) {
        logger(LogCategory::opener).error("could not open {}: {}", location, launched.error());
    }
    return launched.has_value();
}

bool DesktopOpener::openURL(const std::string& address) {
    const auto opened = gio::openWithDefaultHandler(address);
    if (!opened) {
        logger(LogCategory::opener).error("could not open an address: {}", opened.error());
    }
    return opened.has_value();
}

bool DesktopOpener::openURLs(const std::vector<std::string>& addresses, std::string_view appID) {
    // The answer tells whether the app was found, not whether it started: a found app that fails
    // to launch is logged and still gives true.
    const gio::OpenWithApp opened = gio::openWithApp(appID, addresses);
    if (opened.found && !opened.launched) {
        logger(LogCategory::opener)
            .error("could not open addresses in {}: {}", appID, opened.launched.error());
    }
    return opened.found;
}

bool DesktopOpener::openFile(const std::string& path) {
    // A path that cannot be made into a URI gives false without a log entry.
    const std::optional<std::string> uri = gio::fileURI(path);
    if (!uri) {
        return false;
    }
    const auto opened = gio::openWithDefaultHandler(*uri);
    if (!opened) {
        logger(LogCategory::opener).error("could not open a file: {}", opened.error());
    }
    return opened.has_value();
}

std::optional<SystemOpening::PathKind> DesktopOpener::pathKind(const std::string& path) const {
    std::error_code error;
    // The error_code overload keeps an unreadable path from throwing; it gives none, like a
    // missing one. Links are followed, so a link to a folder is a folder, and whatever exists but
    // is no folder counts as a file.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        return std::nullopt;
    }
    return std::filesystem::is_directory(status) ? PathKind::folder : PathKind::file;
}

std::string DesktopOpener::homeDirectory() const {
    return home_.string();
}

std::function<void()> DesktopOpener::runShortcut(const std::string& name,
                                                 std::move_only_function<void(bool)> done) {
    return shortcuts_.run(name, std::move(done));
}

} // namespace kestrune
