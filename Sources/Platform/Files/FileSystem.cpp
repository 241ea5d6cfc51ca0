/*
 * Tells refusals apart from other failures by the pair of operation and errno value, and words
 * each for a message.
 */
#include "Platform/Files/FileSystem.hpp"

#include <cerrno>
#include <fmt/format.h>
#include <system_error>

namespace kestrune {

bool FileError::isNotFound() const {
    return code == ENOENT;
}

bool FileError::isNotRegularFile() const {
    // The operation counts too: EINVAL from a rename, say, does not mean the path was no regular
    // file.
    return operation == FileOperation::read && code == EINVAL;
}

bool FileError::isTooLarge() const {
    return operation == FileOperation::read && code == EFBIG;
}

bool FileError::isRefusedLink() const {
    return operation == FileOperation::resolveLink && code == EPERM;
}

std::string FileError::message() const {
    // Refusals are worded first, because the system's text for EPERM, EINVAL or EFBIG would not
    // say what was refused.
    if (isRefusedLink()) {
        return fmt::format("write {}: a link to something other than a regular file of this user's",
                           path.string());
    }
    if (isNotRegularFile()) {
        return fmt::format("read {}: not a regular file", path.string());
    }
    if (isTooLarge()) {
        return fmt::format("read {}: larger than allowed ({} bytes)", path.string(), size);
    }
    return fmt::format("{} {}: {}", rawValue(operation), path.string(),
                       std::generic_category().message(code));
}

} // namespace kestrune
