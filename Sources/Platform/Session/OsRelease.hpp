#pragma once

// What the running system calls itself, from its os-release file: the name and version a problem
// report needs. Pure parsing, plus one read of the system's files.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kestrune {

struct OsRelease {
    // The name a file without NAME stands for.
    static constexpr std::string_view defaultName = "Linux";

    std::string name{defaultName};
    // None when the system gives no version (rolling releases).
    std::optional<std::string> versionID;

    // The file's shell-style assignments: comments and blank lines skipped, values quoted in
    // double or single quotes or not at all, backslash escapes inside double quotes.
    static OsRelease parse(std::string_view text);
    // The first of the files that can be read, or the defaults when none can.
    static OsRelease read(std::span<const std::filesystem::path> candidates);
    // The system's own: /etc/os-release, else /usr/lib/os-release.
    static OsRelease current();

    bool operator==(const OsRelease&) const = default;
};

} // namespace kestrune
