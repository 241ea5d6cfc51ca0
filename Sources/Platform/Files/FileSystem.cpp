#include "Platform/Files/FileSystem.hpp"

#include <cerrno>
#include <fmt/format.h>
#include <system_error>

namespace kestrune {

bool FileError::isNotFound() const {
    return code == ENOENT;
}

bool FileError::isNotRegularFile() const {
    return operation == FileOperation::read && code == EINVAL;
}

bool FileError::isTooLarge() const {
    return operation == FileOperation::read && code == EFBIG;
}

std::string FileError::message() const {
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
