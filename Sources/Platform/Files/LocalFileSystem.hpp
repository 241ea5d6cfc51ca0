#pragma once

// The real file system, through POSIX calls.
//
// An atomic write goes to a hidden temporary file beside the target (".<name>.tmp-<random>",
// created exclusively, so it can neither collide nor pass for a backup), is flushed to disk,
// renamed over the target, and the folder is flushed so that the rename itself survives a crash.
// On failure before the rename the temporary file is removed and the target is left as it was; a
// failed folder flush after it is logged, and the write stands.
//
// The few calls where a disk can fail under a correct program (inspecting, writing, flushing,
// renaming) go through protected virtual steps, so that a test double can make exactly those fail.

#include "Platform/Files/FileSystem.hpp"

#include <cstddef>
#include <sys/stat.h>
#include <sys/types.h>

namespace kestrune {

class LocalFileSystem : public FileSystem {
public:
    // How much a bounded read asks for at a time.
    static constexpr std::size_t readChunkSize = 16384;

    FileResult<std::string> readFile(const std::filesystem::path& path, std::size_t limit) const override;
    FileResult<void> writeFileAtomically(const std::filesystem::path& path,
                                         std::string_view contents) override;
    FileResult<void> writeThroughLinkAtomically(const std::filesystem::path& path,
                                                std::string_view contents) override;
    FileResult<std::filesystem::path> linkTarget(const std::filesystem::path& path) const override;
    FileResult<void> createFolder(const std::filesystem::path& path) override;
    FileResult<std::vector<std::string>> listFolder(const std::filesystem::path& path) const override;
    FileResult<bool> exists(const std::filesystem::path& path) const override;
    bool isRegularFile(const std::filesystem::path& path) const override;
    FileResult<bool> isOwnedByAnotherUser(const std::filesystem::path& path) const override;
    FileResult<void> copyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                              std::size_t limit) override;
    FileResult<void> moveAside(const std::filesystem::path& from, const std::filesystem::path& to) override;
    FileResult<void> remove(const std::filesystem::path& path) override;
    // Makes an empty file that only its owner may read and write, unless something is at the path
    // already, which stays as it is. Nothing is flushed: an empty file has no contents to lose.
    FileResult<void> createPrivateFile(const std::filesystem::path& path);
    // Removes what writes cut short by a death left in the folder, whatever file they were to
    // become: this user's regular files named as the temporary files above are named; anything else
    // stays. Only while no write into the folder runs, as at the start of the one instance. How many
    // were removed.
    std::size_t removeLeftTemporariesIn(const std::filesystem::path& folder);

protected:
    // Same contracts as stat(2), write(2), fsync(2) and rename(2): -1 and errno on failure.
    virtual int statusOf(const char* path, struct stat& status) const;
    virtual ssize_t writeSome(int descriptor, const char* data, std::size_t size);
    virtual int syncDescriptor(int descriptor);
    virtual int renameEntry(const char* from, const char* to);

private:
    // The atomic write itself: `target` is the entry replaced, whatever it is.
    FileResult<void> replaceEntry(const std::filesystem::path& target, std::string_view contents);
    FileResult<void> writeAll(int descriptor, std::string_view data, const std::filesystem::path& path);
    // Flushes the folder after an entry in it was made or replaced; a failure is only logged, since
    // the entry is already in place.
    void syncFolder(const std::filesystem::path& folder);
};

} // namespace kestrune
