/*
 * Keeps the open-at-login setting as one small file in the autostart folder: present with the
 * right content means on. No copy of the state is held, so each query reads and parses the file
 * again. The switch at the end asks for the current state first and then writes or removes the
 * file, working through the service interface alone.
 */
#include "VeskContext/LoginItem.hpp"

#include "Platform/Files/UserFolders.hpp"
#include "VeskContext/ApplicationIdentity.hpp"
#include "VeskContext/DesktopEntry.hpp"

namespace kestrune {

namespace fs = std::filesystem;

namespace {

// One argument of an Exec line: quoted, with the characters that quoting reserves escaped; then
// the backslashes escaped once more, as every string value of a desktop entry is.
std::string execArgument(std::string_view argument) {
    // Two passes, in this order. For the path /opt/a$b the first gives "/opt/a\$b" and the second
    // "/opt/a\\$b". A backslash in the path itself ends up as four: doubled by the quoting, then
    // doubled again.
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    quoted += '"';
    std::string escaped;
    for (char c : quoted) {
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    return escaped;
}

} // namespace

AutostartEntry::AutostartEntry(FileSystem& files, fs::path autostartFolder, fs::path executable)
    : files_(files)
    , folder_(std::move(autostartFolder))
    , executable_(std::move(executable)) {}

fs::path AutostartEntry::defaultFolder(const UserFolders& folders) {
    return folders.configHome / "autostart";
}

fs::path AutostartEntry::path() const {
    // The suffix is appended as text. Replacing the extension instead would cut the ID at its last
    // dot and turn dev.kestrune.Kestrune into dev.kestrune.desktop.
    fs::path file = folder_ / applicationDesktopID;
    file += ".desktop";
    return file;
}

std::string AutostartEntry::contents() const {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Kestrune\n"
           "Exec=" +
           execArgument(executable_.string()) +
           " --autostart\n"
           "Icon=" +
           std::string(applicationDesktopID) +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

bool AutostartEntry::isEnabled() const {
    const FileResult<std::string> text = files_.readFile(path(), DesktopEntry::maxFileSize);
    // Any read failure, not just a missing file, counts as off.
    if (!text) {
        return false;
    }
    const std::optional<DesktopEntry> entry =
        DesktopEntry::parse(*text, std::string(applicationDesktopID), path());
    // A file that is marked hidden or whose command lacks the flag is off too, so enabling writes
    // it afresh instead of leaving it as it is.
    return entry && !entry->hidden && entry->exec.contains("--autostart");
}

std::expected<void, std::string> AutostartEntry::registerItem() {
    // The folder comes first, since the file cannot be written into one that does not exist.
    if (auto created = files_.createFolder(folder_); !created) {
        return std::unexpected(created.error().message());
    }
    if (auto written = files_.writeFileAtomically(path(), contents()); !written) {
        return std::unexpected(written.error().message());
    }
    return {};
}

std::expected<void, std::string> AutostartEntry::unregisterItem() {
    // A file that is already gone is the wanted result, so only other errors are reported.
    if (auto removed = files_.remove(path()); !removed && !removed.error().isNotFound()) {
        return std::unexpected(removed.error().message());
    }
    return {};
}

std::expected<void, std::string> LoginItem::setEnabled(LoginItemService& service, bool enabled) {
    if (service.isEnabled() == enabled) {
        return {};
    }
    return enabled ? service.registerItem() : service.unregisterItem();
}

} // namespace kestrune
