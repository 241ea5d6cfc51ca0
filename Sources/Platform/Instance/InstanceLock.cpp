#include "Platform/Instance/InstanceLock.hpp"

#include "Platform/Files/UserFolders.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kestrune {
namespace {

constexpr const char* lockFileName = "kestrune.lock";

std::filesystem::path homeFolder(const UserFolders& folders) {
    return folders.dataHome / "Kestrune" / "instance";
}

} // namespace

InstanceError InstanceError::systemCallFailed(std::string_view what, const std::filesystem::path& path,
                                              int error) {
    return {Kind::systemFailure, fmt::format("{} {}: {}", what, path.string(), std::strerror(error))};
}

std::string InstanceError::message() const {
    switch (kind) {
    case Kind::alreadyRunning:
        return "Kestrune is already running for this user";
    case Kind::systemFailure:
        return fmt::format("one-instance check unavailable: {}", detail);
    }
    return detail;
}

std::expected<std::filesystem::path, InstanceError> InstanceLock::defaultFolder(const UserFolders& folders) {
    // The session's runtime folder only when it is as private as it should be: file names sent to
    // the running instance travel through a socket in it.
    if (folders.runtimeFolder) {
        if (auto usable = ensurePrivateFolder(*folders.runtimeFolder); usable) {
            return *folders.runtimeFolder;
        }
    }
    // Not a folder in /tmp: another user may make its name first, and a copy that took its lock
    // elsewhere then would not see this one's. Only this user can make folders in the home.
    std::filesystem::path fallback = homeFolder(folders);
    std::error_code error;
    std::filesystem::create_directories(fallback.parent_path(), error);
    if (error) {
        return std::unexpected(
            InstanceError::systemCallFailed("cannot create", fallback.parent_path(), error.value()));
    }
    if (auto made = ensurePrivateFolder(fallback); !made) {
        return std::unexpected(made.error());
    }
    return fallback;
}

std::expected<void, InstanceError> InstanceLock::ensurePrivateFolder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return std::unexpected(InstanceError::systemCallFailed("cannot create", folder, errno));
    }
    // lstat, not stat: in a shared /tmp the name may be a link planted by someone else.
    struct stat status{};
    if (::lstat(folder.c_str(), &status) != 0) {
        return std::unexpected(InstanceError::systemCallFailed("cannot inspect", folder, errno));
    }
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::getuid() || (status.st_mode & 077) != 0) {
        return std::unexpected(
            InstanceError{InstanceError::Kind::systemFailure,
                          fmt::format("{} is not a folder that only this user can use", folder.string())});
    }
    return {};
}

std::expected<InstanceLock, InstanceError> InstanceLock::acquire(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / lockFileName;
    for (;;) {
        // Close-on-exec, so that programs the application starts never inherit the lock and keep it
        // after the application has ended.
        const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (descriptor < 0) {
            return std::unexpected(InstanceError::systemCallFailed("cannot open", path, errno));
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(descriptor);
            if (error == EWOULDBLOCK) {
                return std::unexpected(InstanceError{InstanceError::Kind::alreadyRunning, {}});
            }
            return std::unexpected(InstanceError::systemCallFailed("cannot lock", path, error));
        }
        // The holder that ended between the open and the lock removed this file: a lock on it keeps
        // no one out, so the file now at the path is locked instead.
        struct stat locked{};
        struct stat named{};
        if (::fstat(descriptor, &locked) == 0 && ::lstat(path.c_str(), &named) == 0 &&
            locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
            return InstanceLock(folder, descriptor);
        }
        ::close(descriptor);
    }
}

InstanceLock::InstanceLock(std::filesystem::path folder, int descriptor)
    : folder_(std::move(folder))
    , descriptor_(descriptor) {}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : folder_(std::move(other.folder_))
    , descriptor_(std::exchange(other.descriptor_, -1)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        release();
        folder_ = std::move(other.folder_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

InstanceLock::~InstanceLock() {
    release();
}

void InstanceLock::release() {
    if (descriptor_ < 0) {
        return;
    }
    // Removed while still locked, so that nothing is left behind in the folder: a process that
    // opened the file before and locks it after finds it gone from the path and starts over.
    ::unlink((folder_ / lockFileName).c_str());
    ::close(std::exchange(descriptor_, -1));
}

} // namespace kestrune
