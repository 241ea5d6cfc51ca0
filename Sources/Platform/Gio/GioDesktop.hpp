#pragma once

// Opening apps, files and addresses through GIO, as the desktop itself does: desktop entries are
// found through the XDG data folders, handlers through mimeapps.list. Nothing goes through a
// shell: GIO builds each program's argv from the entry's Exec line. Every app starts as from the
// desktop's launcher, whichever thread starts it: no signal blocked or ignored, no descriptor of
// ours beyond the standard three, and a session of its own.

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune::gio {

// The file of the desktop entry with this ID ("org.gnome.Calculator"); none when no entry has it.
std::optional<std::string> desktopEntryPath(std::string_view appID);

// Starts the entry at `path`. The arguments are handed to it as the addresses or files it opens,
// each as one argument whatever it holds. The error is GIO's message.
std::expected<void, std::string> launchDesktopEntry(const std::string& path,
                                                    const std::vector<std::string>& arguments);

// Opens the address with the default handler of its scheme, or a file URI with the default
// handler of the file's type.
std::expected<void, std::string> openWithDefaultHandler(const std::string& uri);

// Hands all the addresses to the app with this ID at once; false when no entry has the ID.
struct OpenWithApp {
    bool found;
    std::expected<void, std::string> launched;
};
OpenWithApp openWithApp(std::string_view appID, const std::vector<std::string>& uris);

// The file URI of an absolute path; none when the path cannot be one.
std::optional<std::string> fileURI(const std::string& path);

// The names of the themed icons the desktop shows for the file at `path` by its type, best first
// ("text-plain", "text-x-generic", then their symbolic forms; "folder" for a folder); empty when the
// file cannot be read.
std::vector<std::string> fileTypeIconNames(const std::string& path);

} // namespace kestrune::gio
