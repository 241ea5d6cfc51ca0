#pragma once

// The real file system with disk failures on demand: writes that stop after a number of bytes
// (a full disk), flushes that fail, renames that fail. Each fault stays armed until cleared.

#include "Platform/LocalFileSystem.hpp"

#include <cerrno>
#include <cstddef>
#include <optional>

namespace kestrune {

class FaultyFileSystem final : public LocalFileSystem {
public:
    // From now on, writes succeed for `bytes` more bytes in all, then fail with `error`.
    void failWritesAfter(std::size_t bytes, int error = ENOSPC);
    void failSync(int error = EIO) { syncError_ = error; }
    void failRename(int error = EIO) { renameError_ = error; }
    void clearFaults();

private:
    ssize_t writeSome(int descriptor, const char* data, std::size_t size) override;
    int syncDescriptor(int descriptor) override;
    int renameEntry(const char* from, const char* to) override;

    std::optional<std::size_t> bytesBeforeWriteFailure_;
    int writeError_ = ENOSPC;
    std::optional<int> syncError_;
    std::optional<int> renameError_;
};

} // namespace kestrune
