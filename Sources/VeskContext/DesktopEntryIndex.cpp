/*
 * Collects the installed apps from a list of applications folders and looks them up by ID or by
 * window class. scan walks the folders in order, parses each file whose ID is still free and
 * records one time stamp per folder. isStale later compares those stamps with the folders as they
 * are then, and a caller gets newer entries by scanning again. Folder order is therefore
 * precedence, and the lookups return the first match in that order.
 */
#include "VeskContext/DesktopEntryIndex.hpp"

#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Files/UserFolders.hpp"

#include <algorithm>
#include <set>

namespace kestrune {

namespace fs = std::filesystem;

namespace {

// Folds only the ASCII letters, so the result does not depend on the process locale; other bytes
// must be equal.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// A folder that is missing or cannot be read gets the smallest time, so its later appearance
// counts as a change.
fs::file_time_type stamp(const fs::path& folder) {
    std::error_code error;
    const fs::file_time_type time = fs::last_write_time(folder, error);
    return error ? fs::file_time_type::min() : time;
}

// The folder's entries with their IDs, sorted by ID.
std::vector<std::pair<std::string, fs::path>> entryFiles(const fs::path& folder) {
    std::vector<std::pair<std::string, fs::path>> files;
    std::error_code error;
    fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied, error);
    // A folder that cannot be opened sets the error at once and gives no files; an error while
    // advancing ends the walk with the files found so far.
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        const fs::path& path = walk->path();
        if (path.extension() != ".desktop" || !walk->is_regular_file(error)) {
            continue;
        }
        // Only the last extension goes, so dots within the name stay:
        // "kde4/org.example.App.desktop" becomes "kde4-org.example.App".
        std::string id = path.lexically_relative(folder).replace_extension().generic_string();
        std::ranges::replace(id, '/', '-');
        files.emplace_back(std::move(id), path);
    }
    // Directory order is unspecified; sorting makes the index the same on every scan of the same
    // files.
    std::ranges::sort(files);
    return files;
}

} // namespace

std::vector<fs::path> DesktopEntryIndex::defaultFolders(const UserFolders& user) {
    std::vector<fs::path> data{user.dataHome};
    data.insert(data.end(), user.dataDirs.begin(), user.dataDirs.end());
    data.push_back(user.home / ".local/share/flatpak/exports/share");
    data.emplace_back("/var/lib/flatpak/exports/share");
    std::vector<fs::path> folders;
    for (const fs::path& dir : data) {
        // Normalizing lets two spellings of one folder compare equal, so it is scanned once, at
        // its earliest place.
        fs::path folder = (dir / "applications").lexically_normal();
        if (std::ranges::find(folders, folder) == folders.end()) {
            folders.push_back(std::move(folder));
        }
    }
    // This path already is an applications folder, so nothing is appended to it.
    if (const fs::path snaps = "/var/lib/snapd/desktop/applications";
        std::ranges::find(folders, snaps) == folders.end()) {
        folders.push_back(snaps);
    }
    return folders;
}

DesktopEntryIndex DesktopEntryIndex::scan(const std::vector<fs::path>& folders) {
    DesktopEntryIndex index;
    index.folders_ = folders;
    std::set<std::string, std::less<>> taken;
    const LocalFileSystem files;
    for (const fs::path& folder : folders) {
        // Taken before the files are read: a change during the scan then makes the index look
        // stale rather than current. Exactly one stamp is added per folder, which keeps stamps_
        // parallel to folders_.
        index.stamps_.push_back(stamp(folder));
        for (auto& [id, path] : entryFiles(folder)) {
            if (taken.contains(id)) {
                continue;
            }
            const FileResult<std::string> text = files.readFile(path, DesktopEntry::maxFileSize);
            // A file that cannot be read or parsed does not claim its ID, so a later folder may
            // still supply the app.
            if (!text) {
                continue;
            }
            std::optional<DesktopEntry> entry = DesktopEntry::parse(*text, id, path);
            if (!entry) {
                continue;
            }
            // The ID is claimed before the filter below, so a hidden entry or one of another type
            // also masks entries with its ID in later folders.
            taken.insert(id);
            if (!entry->hidden && entry->isApplication()) {
                index.entries_.push_back(std::move(*entry));
            }
        }
    }
    return index;
}

const DesktopEntry* DesktopEntryIndex::find(std::string_view id) const {
    const auto found = std::ranges::find(entries_, id, &DesktopEntry::id);
    // The pointer leads into entries_ and is valid only while this index keeps those entries.
    return found == entries_.end() ? nullptr : &*found;
}

const DesktopEntry* DesktopEntryIndex::forWindowClass(std::string_view instance,
                                                      std::string_view className) const {
    const std::string_view names[] = {className, instance};
    // Runs one test over all entries, for the class and then for the instance. Each kind of match
    // is tried with both names before the next, weaker kind, so an exact StartupWMClass equal to
    // the instance beats an ID equal to the class.
    const auto first = [&](auto&& test) -> const DesktopEntry* {
        for (std::string_view name : names) {
            // Entries without StartupWMClass hold an empty string, which an empty name would
            // match.
            if (name.empty()) {
                continue;
            }
            for (const DesktopEntry& entry : entries_) {
                if (test(entry, name)) {
                    return &entry;
                }
            }
        }
        return nullptr;
    };
    if (const DesktopEntry *entry =
            first([](const DesktopEntry& e, std::string_view n) { return e.startupWMClass == n; })) {
        return entry;
    }
    if (const DesktopEntry *entry = first([](const DesktopEntry& e, std::string_view n) {
            return equalsIgnoringCase(e.startupWMClass, n);
        })) {
        return entry;
    }
    if (const DesktopEntry *entry =
            first([](const DesktopEntry& e, std::string_view n) { return equalsIgnoringCase(e.id, n); })) {
        return entry;
    }
    return first([](const DesktopEntry& e, std::string_view n) {
        // For "org.gnome.Nautilus" the text after the last dot is "Nautilus", which matches the
        // class "nautilus".
        const std::size_t dot = e.id.rfind('.');
        return dot != std::string::npos && equalsIgnoringCase(std::string_view(e.id).substr(dot + 1), n);
    });
}

bool DesktopEntryIndex::isStale() const {
    for (std::size_t index = 0; index < folders_.size(); ++index) {
        if (stamp(folders_[index]) != stamps_[index]) {
            return true;
        }
    }
    return false;
}

} // namespace kestrune
