/*
 * Lists the runnable files directly inside one folder, reading it anew on each call and sorting
 * the names at the end. Subfolders are not entered.
 */
#include "VeskContext/ShortcutsCatalog.hpp"

#include "Platform/Text/LocalizedOrder.hpp"
#include "Platform/Text/Text.hpp"

#include <system_error>
#include <unistd.h>

namespace kestrune {

namespace fs = std::filesystem;

fs::path ShortcutsCatalog::folder(const fs::path& supportFolder) {
    return supportFolder / "Shortcuts";
}

std::optional<std::vector<std::string>> ShortcutsCatalog::list(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        if (error == std::errc::no_such_file_or_directory) {
            return std::vector<std::string>();
        }
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
        if (error) {
            return std::nullopt;
        }
        std::string name = entries->path().filename().string();
        // A link whose target is gone fails this check with an error code instead of an exception,
        // and is passed over.
        std::error_code statError;
        // The file type is tested as well as the permission, because folders normally carry the
        // execute bit too.
        if (name.starts_with('.') || !text::isValidUtf8(name) || !entries->is_regular_file(statError) ||
            access(entries->path().c_str(), X_OK) != 0) {
            continue;
        }
        names.push_back(std::move(name));
    }
    LocalizedOrder().sort(names);
    return names;
}

} // namespace kestrune
