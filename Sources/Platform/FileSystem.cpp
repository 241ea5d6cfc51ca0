/*
 * Classifies a failed file operation by its errno value and words it as operation, path and system
 * text.
 */
#include "Platform/FileSystem.hpp"

#include <cerrno>
#include <fmt/format.h>
#include <system_error>

namespace kestrune {

bool FileError::isNotFound() const {
    return code == ENOENT;
}

std::string FileError::message() const {
    return fmt::format("{} {}: {}", rawValue(operation), path.string(),
                       std::generic_category().message(code));
}

} // namespace kestrune
