#include "Platform/Files/LocalFileSystem.hpp"

#include "Platform/Logging/Log.hpp"
#include "Platform/Unix/RandomBytes.hpp"
#include "Platform/Unix/UniqueDescriptor.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <span>
#include <spdlog/logger.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kestrune {

namespace {

namespace fs = std::filesystem;

constexpr mode_t fileMode = 0600;
constexpr mode_t folderMode = 0700;
// As the kernel's own limit on following links.
constexpr int mostLinksFollowed = 40;

std::unexpected<FileError> failure(FileOperation operation, const fs::path& path, int code = errno) {
    return std::unexpected(FileError{code, operation, path});
}

fs::path folderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path{"."};
}

// Follows symbolic links to the file they finally name, which need not exist yet.
FileResult<fs::path> resolveLinks(fs::path path) {
    for (int followed = 0; followed < mostLinksFollowed; ++followed) {
        struct stat status{};
        if (::lstat(path.c_str(), &status) != 0) {
            if (errno == ENOENT) {
                return path;
            }
            return failure(FileOperation::resolveLink, path);
        }
        if (!S_ISLNK(status.st_mode)) {
            return path;
        }
        std::error_code error;
        const fs::path link = fs::read_symlink(path, error);
        if (error) {
            return failure(FileOperation::resolveLink, path, error.value());
        }
        path = link.is_absolute() ? link : folderOf(path) / link;
    }
    return failure(FileOperation::resolveLink, path, ELOOP);
}

constexpr std::string_view temporaryAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t temporarySuffixLength = 12;
constexpr std::string_view temporaryMarker = ".tmp-";

std::string temporaryPrefix(const fs::path& target) {
    return "." + target.filename().string() + std::string(temporaryMarker);
}

// ".config.json.tmp-Q3xT9aKb02Lm": hidden, and never shaped like a backup name.
fs::path temporaryNameBeside(const fs::path& target) {
    std::array<std::byte, temporarySuffixLength> random{};
    fillRandomBytes(random);
    std::string name = temporaryPrefix(target);
    for (std::byte each : random) {
        name.push_back(temporaryAlphabet[std::to_integer<std::size_t>(each) % temporaryAlphabet.size()]);
    }
    return folderOf(target) / name;
}

// Whether the name is one `temporaryNameBeside` gives, for any target when `prefix` is empty.
bool isTemporaryName(std::string_view name, std::string_view prefix) {
    if (name.size() <= temporarySuffixLength ||
        name.find_first_not_of(temporaryAlphabet, name.size() - temporarySuffixLength) != std::string::npos) {
        return false;
    }
    const std::string_view head = name.substr(0, name.size() - temporarySuffixLength);
    if (!prefix.empty()) {
        return head == prefix;
    }
    // "." + a target's name + ".tmp-", the target's name not empty.
    return head.size() > temporaryMarker.size() + 1 && head.starts_with('.') &&
           head.ends_with(temporaryMarker);
}

// A regular file of this user's, not followed through a link.
bool isOwnRegularFile(const fs::path& path) {
    struct stat status{};
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
}

// The temporaries in the folder whose names fit the prefix (any target's when empty) are removed:
// how many.
std::size_t removeTemporaries(const fs::path& folder, std::string_view prefix) {
    std::size_t removed = 0;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (isTemporaryName(entry.path().filename().string(), prefix) && isOwnRegularFile(entry.path()) &&
            ::unlink(entry.path().c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

} // namespace

int LocalFileSystem::statusOf(const char* path, struct stat& status) const {
    return ::stat(path, &status);
}

ssize_t LocalFileSystem::writeSome(int descriptor, const char* data, std::size_t size) {
    return ::write(descriptor, data, size);
}

int LocalFileSystem::syncDescriptor(int descriptor) {
    return ::fsync(descriptor);
}

int LocalFileSystem::renameEntry(const char* from, const char* to) {
    return ::rename(from, to);
}

FileResult<void> LocalFileSystem::writeAll(int descriptor, std::string_view data, const fs::path& path) {
    while (!data.empty()) {
        const ssize_t written = writeSome(descriptor, data.data(), data.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return failure(FileOperation::write, path, written == 0 ? EIO : errno);
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

void LocalFileSystem::syncFolder(const fs::path& folder) {
    UniqueDescriptor descriptor{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (!descriptor.isOpen() || syncDescriptor(descriptor.get()) != 0) {
        const FileError error{errno, FileOperation::sync, folder};
        logger(LogCategory::storage)
            .warn("{}; the new entry is in place but may not survive a crash", error.message());
    }
}

FileResult<std::string> LocalFileSystem::readFile(const fs::path& path, std::size_t limit) const {
    // Refused before opening, so that opening never touches a pipe or a device. A path that cannot
    // be inspected is left to the open below, which reports it.
    struct stat pathStatus{};
    if (statusOf(path.c_str(), pathStatus) == 0 && !S_ISREG(pathStatus.st_mode)) {
        return failure(FileOperation::read, path, EINVAL);
    }
    int opened = -1;
    do {
        opened = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (opened < 0 && errno == EINTR);
    if (opened < 0) {
        return failure(FileOperation::read, path);
    }
    const UniqueDescriptor descriptor{opened};
    // The path may have been swapped for something else between the two looks.
    struct stat fileStatus{};
    if (::fstat(descriptor.get(), &fileStatus) != 0) {
        return failure(FileOperation::read, path);
    }
    if (!S_ISREG(fileStatus.st_mode)) {
        return failure(FileOperation::read, path, EINVAL);
    }
    const auto tooLarge = [&](std::uint64_t size) {
        return std::unexpected(FileError{EFBIG, FileOperation::read, path, size});
    };
    const auto reportedSize = static_cast<std::uint64_t>(fileStatus.st_size);
    if (reportedSize > limit) {
        return tooLarge(reportedSize);
    }
    // One byte more than allowed tells a file that grew since its size was reported.
    const std::uint64_t wanted = static_cast<std::uint64_t>(limit) + 1;
    std::string contents;
    contents.reserve(static_cast<std::size_t>(std::min(reportedSize + 1, wanted)));
    std::array<char, readChunkSize> chunk{};
    while (contents.size() < wanted) {
        const auto request =
            static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), wanted - contents.size()));
        const ssize_t got = ::read(descriptor.get(), chunk.data(), request);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return failure(FileOperation::read, path);
        }
        if (got == 0) {
            break;
        }
        contents.append(chunk.data(), static_cast<std::size_t>(got));
    }
    if (contents.size() > limit) {
        return tooLarge(contents.size());
    }
    return contents;
}

FileResult<void> LocalFileSystem::writeFileAtomically(const fs::path& path, std::string_view contents) {
    return replaceEntry(path, contents);
}

FileResult<void> LocalFileSystem::writeThroughLinkAtomically(const fs::path& path,
                                                             std::string_view contents) {
    const auto target = resolveLinks(path);
    if (!target) {
        return std::unexpected(target.error());
    }
    if (*target != path) {
        // Only what a person links on purpose to a file of their own (a configuration kept in a
        // synced folder) is written through: never a missing file, which would be created wherever
        // the link points, nor a device, a pipe, a folder or another user's file.
        struct stat status{};
        if (::lstat(target->c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
            status.st_uid != ::geteuid()) {
            return failure(FileOperation::resolveLink, path, EPERM);
        }
    }
    return replaceEntry(*target, contents);
}

FileResult<fs::path> LocalFileSystem::linkTarget(const fs::path& path) const {
    return resolveLinks(path);
}

FileResult<void> LocalFileSystem::replaceEntry(const fs::path& target, std::string_view contents) {
    fs::path temporary;
    int opened = -1;
    // A clash of twelve random characters is next to impossible; a few tries settle it anyway.
    for (int attempt = 0; attempt < 4 && opened < 0; ++attempt) {
        temporary = temporaryNameBeside(target);
        opened = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, fileMode);
        if (opened < 0 && errno != EEXIST) {
            return failure(FileOperation::write, target);
        }
    }
    if (opened < 0) {
        return failure(FileOperation::write, target);
    }
    UniqueDescriptor descriptor{opened};
    // A failure names the file the write was for: the temporary one is a detail of how it is done.
    const auto discard = [&](FileError error) -> FileResult<void> {
        ::unlink(temporary.c_str());
        return std::unexpected(std::move(error));
    };
    // The umask may have taken more than asked; the file must be readable and writable by its owner.
    if (::fchmod(descriptor.get(), fileMode) != 0) {
        return discard(FileError{errno, FileOperation::write, target});
    }
    if (auto written = writeAll(descriptor.get(), contents, target); !written) {
        return discard(written.error());
    }
    if (syncDescriptor(descriptor.get()) != 0) {
        return discard(FileError{errno, FileOperation::sync, target});
    }
    if (descriptor.close() != 0) {
        return discard(FileError{errno, FileOperation::write, target});
    }
    if (renameEntry(temporary.c_str(), target.c_str()) != 0) {
        return discard(FileError{errno, FileOperation::rename, target});
    }
    // A write cut short by the process's death leaves its temporary file behind, and the next writes
    // of the same file would never look at it: each write that succeeds clears those of its file.
    removeTemporaries(folderOf(target), temporaryPrefix(target));
    syncFolder(folderOf(target));
    return {};
}

std::size_t LocalFileSystem::removeLeftTemporariesIn(const fs::path& folder) {
    return removeTemporaries(folder, {});
}

FileResult<void> LocalFileSystem::createFolder(const fs::path& path) {
    fs::path folder;
    for (const fs::path& part : path) {
        folder /= part;
        if (::mkdir(folder.c_str(), folderMode) == 0) {
            // As for files: the umask must not leave the owner without access.
            if (::chmod(folder.c_str(), folderMode) != 0) {
                return failure(FileOperation::createFolder, folder);
            }
            continue;
        }
        if (errno != EEXIST) {
            return failure(FileOperation::createFolder, folder);
        }
        struct stat status{};
        if (::stat(folder.c_str(), &status) != 0) {
            return failure(FileOperation::createFolder, folder);
        }
        if (!S_ISDIR(status.st_mode)) {
            return failure(FileOperation::createFolder, folder, ENOTDIR);
        }
    }
    return {};
}

FileResult<std::vector<std::string>> LocalFileSystem::listFolder(const fs::path& path) const {
    std::error_code error;
    std::vector<std::string> names;
    for (fs::directory_iterator entry{path, error}, end; !error && entry != end; entry.increment(error)) {
        names.push_back(entry->path().filename().string());
    }
    if (error) {
        return failure(FileOperation::listFolder, path, error.value());
    }
    std::ranges::sort(names);
    return names;
}

FileResult<bool> LocalFileSystem::exists(const fs::path& path) const {
    struct stat status{};
    if (statusOf(path.c_str(), status) == 0) {
        return true;
    }
    if (errno == ENOENT) {
        return false;
    }
    return failure(FileOperation::inspect, path);
}

bool LocalFileSystem::isRegularFile(const fs::path& path) const {
    struct stat status{};
    return statusOf(path.c_str(), status) == 0 && S_ISREG(status.st_mode);
}

FileResult<bool> LocalFileSystem::isOwnedByAnotherUser(const fs::path& path) const {
    struct stat status{};
    if (statusOf(path.c_str(), status) != 0) {
        return failure(FileOperation::inspect, path);
    }
    return status.st_uid != ::geteuid();
}

FileResult<void> LocalFileSystem::createPrivateFile(const fs::path& path) {
    const UniqueDescriptor created{
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, fileMode)};
    if (!created.isOpen()) {
        return errno == EEXIST ? FileResult<void>{} : failure(FileOperation::write, path);
    }
    // The process's umask may have taken more than the others' rights.
    if (::fchmod(created.get(), fileMode) != 0) {
        return failure(FileOperation::write, path);
    }
    return {};
}

FileResult<void> LocalFileSystem::copyFile(const fs::path& from, const fs::path& to, std::size_t limit) {
    // Read as every file of the user's folders is read, so that a pipe, a device or a file without
    // end behind the name can neither block the copy nor fill the disk.
    const auto contents = readFile(from, limit);
    if (!contents) {
        return std::unexpected(contents.error());
    }
    UniqueDescriptor copy{::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, fileMode)};
    if (!copy.isOpen()) {
        return failure(FileOperation::copy, to);
    }
    const auto discard = [&](FileError error) -> FileResult<void> {
        ::unlink(to.c_str());
        return std::unexpected(std::move(error));
    };
    if (::fchmod(copy.get(), fileMode) != 0) {
        return discard(FileError{errno, FileOperation::copy, to});
    }
    if (auto written = writeAll(copy.get(), *contents, to); !written) {
        return discard(written.error());
    }
    if (syncDescriptor(copy.get()) != 0) {
        return discard(FileError{errno, FileOperation::sync, to});
    }
    if (copy.close() != 0) {
        return discard(FileError{errno, FileOperation::copy, to});
    }
    syncFolder(folderOf(to));
    return {};
}

FileResult<void> LocalFileSystem::moveAside(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        return failure(FileOperation::move, from);
    }
    syncFolder(folderOf(to));
    return {};
}

FileResult<void> LocalFileSystem::remove(const fs::path& path) {
    if (::remove(path.c_str()) != 0) {
        return failure(FileOperation::remove, path);
    }
    return {};
}

} // namespace kestrune
