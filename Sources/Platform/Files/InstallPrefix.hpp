#pragma once

// Where the running program was installed: "<prefix>/bin/<program>" gives <prefix>, so that a
// /usr, a /usr/local and a staged install each find the files they put beside it.

#include <filesystem>
#include <optional>

namespace kestrune {

// The running program's own file, as the kernel names it; none when it cannot be read.
std::optional<std::filesystem::path> runningProgram();

// The prefix of a program that sits in a "bin" folder; none for one that does not, as a program
// run from its build tree.
std::optional<std::filesystem::path> installPrefixOf(const std::filesystem::path& program);

} // namespace kestrune
