#pragma once

// The real file system, through POSIX calls.
//
// An atomic write goes to a hidden temporary file beside the target (".<name>.tmp-<random>",
// created exclusively, so it can neither collide nor pass for a backup), is flushed to disk,
// renamed over the target, and the folder is flushed so that the rename itself survives a crash.
// On failure the temporary file is removed and the target is left as it was.
//
// The few calls where a disk can fail under a correct program (writing, flushing, renaming) go
// through protected virtual steps, so that a test double can make exactly those fail.

#include "Platform/FileSystem.hpp"

#include <cstddef>
#include <sys/types.h>

namespace kestrune {

class LocalFileSystem : public FileSystem {
public:
    FileResult<std::string> readFile(const std::filesystem::path& path) const override;
    FileResult<void> writeFileAtomically(const std::filesystem::path& path,
                                         std::string_view contents) override;
    FileResult<void> createFolder(const std::filesystem::path& path) override;
    FileResult<std::vector<std::string>> listFolder(const std::filesystem::path& path) const override;
    bool exists(const std::filesystem::path& path) const override;
    bool isRegularFile(const std::filesystem::path& path) const override;
    FileResult<void> copyFile(const std::filesystem::path& from, const std::filesystem::path& to) override;
    FileResult<void> remove(const std::filesystem::path& path) override;

protected:
    // Same contracts as write(2), fsync(2) and rename(2): -1 and errno on failure.
    virtual ssize_t writeSome(int descriptor, const char* data, std::size_t size);
    virtual int syncDescriptor(int descriptor);
    virtual int renameEntry(const char* from, const char* to);

private:
    FileResult<void> writeAll(int descriptor, std::string_view data, const std::filesystem::path& path);
    FileResult<void> syncFolder(const std::filesystem::path& folder);
};

} // namespace kestrune
