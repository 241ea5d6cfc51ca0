#pragma once

// One running copy per configuration. The first process to take the lock is the instance; a later
// launch finds it held and, instead of starting a second copy, asks the running one to show its
// window (ActivationChannel). The lock is an flock on a file in the configuration's own folder,
// which only this user can enter: whatever a launch's environment says of runtime folders, two
// copies on one configuration meet at the same lock. It vanishes with the process however it ends:
// there is never a stale lock to clean up. The file goes with the lock when it is released.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace kestrune {

struct InstanceError {
    enum class Kind {
        alreadyRunning, // another process holds the lock: the normal way for a second launch to end
        systemFailure,  // the folder, file or socket could not be made or used
    };

    Kind kind;
    std::string detail;

    // A `systemFailure` of a call about `path` that failed with the error number `error`.
    static InstanceError systemCallFailed(std::string_view what, const std::filesystem::path& path,
                                          int error);

    std::string message() const;
};

class InstanceLock {
public:
    // Takes the lock in the configuration's folder, made (with its parents, mode 0700) when missing
    // and kept to this user alone when the group or others had rights in it; one that is not this
    // user's is refused.
    static std::expected<InstanceLock, InstanceError>
    acquireBeside(const std::filesystem::path& configurationFolder);

    // Makes `folder` if missing (mode 0700) and refuses one this user does not own alone: another
    // user who could enter it could take the lock or listen in the activation socket's place.
    static std::expected<void, InstanceError> ensurePrivateFolder(const std::filesystem::path& folder);

    // Takes the lock in `folder` without waiting.
    static std::expected<InstanceLock, InstanceError> acquire(const std::filesystem::path& folder);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    const std::filesystem::path& folder() const { return folder_; }

private:
    InstanceLock(std::filesystem::path folder, int descriptor);
    void release();

    std::filesystem::path folder_;
    int descriptor_ = -1;
};

} // namespace kestrune
