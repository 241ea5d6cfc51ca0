#include "Platform/Instance/InstanceLock.hpp"

#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Files/OwnerOnlyFolder.hpp"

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

std::expected<InstanceLock, InstanceError>
InstanceLock::acquireBeside(const std::filesystem::path& configurationFolder) {
    if (auto made = LocalFileSystem().createFolder(configurationFolder); !made) {
        return std::unexpected(
            InstanceError::systemCallFailed("cannot create", made.error().path, made.error().code));
    }
    // A folder an older version made with the umask's 0755, or the user by hand, is narrowed, not
    // refused: the lock must be taken here or two copies could run on one configuration.
    if (auto narrowed = restrictFolderToOwner(configurationFolder); !narrowed) {
        return std::unexpected(
            InstanceError::systemCallFailed("cannot restrict", configurationFolder, narrowed.error().code));
    }
    if (auto usable = ensurePrivateFolder(configurationFolder); !usable) {
        return std::unexpected(usable.error());
    }
    return acquire(configurationFolder);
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
