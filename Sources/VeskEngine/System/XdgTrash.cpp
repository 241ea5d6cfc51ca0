/*
 * Empties a trash folder on disk. emptyTrash runs the static `empty` off the main thread with a
 * copy of the path, and reports through `done` unless the object has been destroyed by then.
 */
#include "VeskEngine/System/XdgTrash.hpp"

#include "Platform/Executors/OffMainThread.hpp"
#include "Platform/Files/UserFolders.hpp"

namespace kestrune {

namespace fs = std::filesystem;

fs::path XdgTrash::homeTrash(const UserFolders& folders) {
    return folders.dataHome / "Trash";
}

XdgTrash::XdgTrash(fs::path folder, Executor& mainLoop)
    : folder_(std::move(folder))
    , mainLoop_(mainLoop) {}

void XdgTrash::emptyTrash(SystemDone done) {
    OffMainThread::run(
        mainLoop_, [folder = folder_] { return empty(folder); },
        [alive = std::weak_ptr(alive_), done = std::move(done)](SystemResult<void> result) mutable {
            if (alive.lock()) {
                done(std::move(result));
            }
        });
}

SystemResult<void> XdgTrash::empty(const fs::path& folder) {
    const auto refused = [] { return std::unexpected(SystemCommandError::systemRefused("Trash")); };
    std::error_code error;
    // symlink_status examines the link itself, so a trash folder that is a link is refused instead
    // of being emptied through it.
    const fs::file_status trash = fs::symlink_status(folder, error);
    if (!fs::exists(trash)) {
        return {};
    }
    if (!fs::is_directory(trash)) {
        return refused();
    }
    // Items go before their records: a refusal while emptying "files" returns before "info" is
    // touched. A missing part is skipped.
    for (const char* part : {"files", "info"}) {
        const fs::path inner = folder / part;
        const fs::file_status status = fs::symlink_status(inner, error);
        if (!fs::exists(status)) {
            continue;
        }
        if (!fs::is_directory(status)) {
            return refused(); // a link here would empty some other folder
        }
        fs::directory_iterator entries(inner, error);
        if (error) {
            return refused();
        }
        for (; entries != fs::directory_iterator(); entries.increment(error)) {
            if (error) {
                return refused();
            }
            fs::remove_all(entries->path(), error);
            if (error) {
                return refused();
            }
        }
    }
    // The cache goes last and its error is ignored, since the items and records are already gone.
    fs::remove(folder / "directorysizes", error);
    return {};
}

} // namespace kestrune
