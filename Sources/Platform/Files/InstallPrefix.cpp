/*
 * Finds the running program's path through /proc and derives an install prefix from a path's text
 * alone, without looking at the disk.
 */
#include "Platform/Files/InstallPrefix.hpp"

#include <system_error>

namespace kestrune {

std::optional<std::filesystem::path> runningProgram() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::nullopt;
    }
    return path;
}

std::optional<std::filesystem::path> installPrefixOf(const std::filesystem::path& program) {
    const std::filesystem::path folder = program.parent_path();
    // "/usr/bin/app" gives "/usr"; a relative "bin/app" gives none.
    if (!program.is_absolute() || folder.filename() != "bin") {
        return std::nullopt;
    }
    return folder.parent_path();
}

} // namespace kestrune
