#pragma once

// The real file system with disk failures on demand: looks at a path that fail, writes that stop
// after a number of bytes (a full disk), flushes that fail (of files and folders, or of folders
// only), renames that fail. Each fault stays armed until cleared.

#include "Platform/Files/LocalFileSystem.hpp"

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <utility>

namespace kestrune {

class FaultyFileSystem final : public LocalFileSystem {
public:
    // From now on, writes succeed for `bytes` more bytes in all, then fail with `error`.
    void failWritesAfter(std::size_t bytes, int error = ENOSPC);
    // Looking at this one path (stat) fails, as an unreadable disk or a link loop makes it.
    void failStatus(std::filesystem::path path, int error = EIO);
    void failSync(int error = EIO) { syncError_ = error; }
    void failFolderSync(int error = EIO) { folderSyncError_ = error; }
    void failRename(int error = EIO) { renameError_ = error; }
    void clearFaults();

private:
    int statusOf(const char* path, struct stat& status) const override;
    ssize_t writeSome(int descriptor, const char* data, std::size_t size) override;
    int syncDescriptor(int descriptor) override;
    int renameEntry(const char* from, const char* to) override;

    std::optional<std::size_t> bytesBeforeWriteFailure_;
    int writeError_ = ENOSPC;
    std::optional<std::pair<std::filesystem::path, int>> statusFault_;
    std::optional<int> syncError_;
    std::optional<int> folderSyncError_;
    std::optional<int> renameError_;
};

} // namespace kestrune
