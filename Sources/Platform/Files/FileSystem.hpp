#pragma once

// The file operations the stores need, behind a seam so that tests can make them fail.
//
// Writes are atomic: a reader (or a crash) sees either the old contents or the new, never a mix.
// Files the program writes are private to the user (0600) and so are the folders it creates (0700).

#include "Platform/Values/EnumTable.hpp"

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

KESTRUNE_ENUM(FileOperation, read, write, sync, rename, createFolder, listFolder, copy, remove, resolveLink,
              inspect, move);

struct FileError {
    // The errno value the system reported; a bounded read's own refusals use EINVAL (not a regular
    // file) and EFBIG (larger than the limit), and a write refused through a link EPERM.
    int code = 0;
    FileOperation operation = FileOperation::read;
    std::filesystem::path path;
    // For a read refused as too large: the size found, which is more than the limit.
    std::uint64_t size = 0;

    bool isNotFound() const;
    bool isNotRegularFile() const;
    bool isTooLarge() const;
    // A write through a symbolic link that does not lead to a regular file of this user's.
    bool isRefusedLink() const;
    // "write /home/ana/.config/Kestrune/config.json: No space left on device"
    std::string message() const;

    bool operator==(const FileError&) const = default;
};

template <class T> using FileResult = std::expected<T, FileError>;

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The contents of a regular file (a symbolic link is followed) of at most `limit` bytes. A folder,
    // pipe or device is refused without being read or blocked on; a file larger than the limit, or
    // one that grows past it while it is read, is refused after `limit` + 1 bytes at most.
    virtual FileResult<std::string> readFile(const std::filesystem::path& path, std::size_t limit) const = 0;

    // Replaces the entry at `path` with a file of `contents` atomically and durably, mode 0600. A
    // symbolic link there is replaced itself: what it led to is never written. Once the new file has
    // taken the old one's place the write is reported as done, even if flushing the folder then
    // fails.
    virtual FileResult<void> writeFileAtomically(const std::filesystem::path& path,
                                                 std::string_view contents) = 0;
    // As writeFileAtomically, but where `path` is a symbolic link (or a chain of them) to a regular
    // file of this user's, that file is replaced atomically in its own folder and the links stay.
    // A link to anything else (nothing, a pipe, a device, a folder, another user's file) is refused
    // (`isRefusedLink`) and nothing is written. Only for the files whose links are a documented use.
    virtual FileResult<void> writeThroughLinkAtomically(const std::filesystem::path& path,
                                                        std::string_view contents) = 0;
    // The path a chain of symbolic links starting at `path` ends at, which need not exist; `path`
    // itself when it is no link. ELOOP when the chain does not end.
    virtual FileResult<std::filesystem::path> linkTarget(const std::filesystem::path& path) const = 0;

    // Creates the folder and any missing parents, mode 0700. An existing folder is a success.
    virtual FileResult<void> createFolder(const std::filesystem::path& path) = 0;

    // The names of the folder's entries, sorted.
    virtual FileResult<std::vector<std::string>> listFolder(const std::filesystem::path& path) const = 0;

    // False only when nothing is there (ENOENT); any other failure to look (EACCES, EIO, ELOOP, …)
    // is an error, so that a file that cannot be inspected is never taken for a missing one.
    virtual FileResult<bool> exists(const std::filesystem::path& path) const = 0;
    virtual bool isRegularFile(const std::filesystem::path& path) const = 0;
    // Whether what the path leads to (a symbolic link is followed) belongs to another user than the
    // one this process runs as; an error when it cannot be looked at, ENOENT when nothing is there.
    virtual FileResult<bool> isOwnedByAnotherUser(const std::filesystem::path& path) const = 0;

    // Copies a file to a name that must not exist yet (fails with EEXIST rather than overwrite);
    // a copy that fails part-way is removed. The source is read as readFile reads it: only a
    // regular file, never blocked on, at most `limit` bytes. The copy has mode 0600. As for writes,
    // a copy that is whole is reported as done even if flushing the folder then fails.
    virtual FileResult<void> copyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                                      std::size_t limit) = 0;
    // Gives the entry at `from` (a link stays a link, whatever it leads to) the name `to` in the same
    // file system, which must not exist yet (EEXIST). What cannot be copied can still be put aside.
    virtual FileResult<void> moveAside(const std::filesystem::path& from,
                                       const std::filesystem::path& to) = 0;

    // Removes a file or an empty folder.
    virtual FileResult<void> remove(const std::filesystem::path& path) = 0;
};

} // namespace kestrune
