#include "FaultyFileSystem.hpp"

#include <algorithm>
#include <sys/stat.h>

namespace kestrune {

void FaultyFileSystem::failWritesAfter(std::size_t bytes, int error) {
    bytesBeforeWriteFailure_ = bytes;
    writeError_ = error;
}

void FaultyFileSystem::failStatus(std::filesystem::path path, int error) {
    statusFault_.emplace(std::move(path), error);
}

void FaultyFileSystem::clearFaults() {
    bytesBeforeWriteFailure_.reset();
    statusFault_.reset();
    syncError_.reset();
    folderSyncError_.reset();
    renameError_.reset();
}

ssize_t FaultyFileSystem::writeSome(int descriptor, const char* data, std::size_t size) {
    if (!bytesBeforeWriteFailure_) {
        return LocalFileSystem::writeSome(descriptor, data, size);
    }
    if (*bytesBeforeWriteFailure_ == 0) {
        errno = writeError_;
        return -1;
    }
    // A short write first, as a disk that is filling up gives.
    const ssize_t written =
        LocalFileSystem::writeSome(descriptor, data, std::min(size, *bytesBeforeWriteFailure_));
    if (written > 0) {
        *bytesBeforeWriteFailure_ -= static_cast<std::size_t>(written);
    }
    return written;
}

int FaultyFileSystem::statusOf(const char* path, struct stat& status) const {
    if (statusFault_ && statusFault_->first == path) {
        errno = statusFault_->second;
        return -1;
    }
    return LocalFileSystem::statusOf(path, status);
}

int FaultyFileSystem::syncDescriptor(int descriptor) {
    if (syncError_) {
        errno = *syncError_;
        return -1;
    }
    struct stat status{};
    if (folderSyncError_ && ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        errno = *folderSyncError_;
        return -1;
    }
    return LocalFileSystem::syncDescriptor(descriptor);
}

int FaultyFileSystem::renameEntry(const char* from, const char* to) {
    if (renameError_) {
        errno = *renameError_;
        return -1;
    }
    return LocalFileSystem::renameEntry(from, to);
}

} // namespace kestrune
