#include "Platform/Files/OwnerOnlyFolder.hpp"

#include "Platform/Unix/UniqueDescriptor.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrune {

FileResult<void> restrictFolderToOwner(const std::filesystem::path& folder) {
    // The mode is changed on the folder that was opened, not on whatever the name leads to later.
    const UniqueDescriptor opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status{};
    if (!opened.isOpen() || ::fstat(opened.get(), &status) != 0) {
        return std::unexpected(FileError{errno, FileOperation::inspect, folder});
    }
    if (status.st_uid != ::geteuid()) {
        return std::unexpected(FileError{EPERM, FileOperation::inspect, folder});
    }
    if ((status.st_mode & 077) != 0 && ::fchmod(opened.get(), (status.st_mode & 07700) | 0700) != 0) {
        return std::unexpected(FileError{errno, FileOperation::createFolder, folder});
    }
    return {};
}

} // namespace kestrune
