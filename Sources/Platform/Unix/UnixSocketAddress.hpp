#pragma once

// The address of a Unix socket at a path in the file system.

#include <filesystem>
#include <optional>
#include <sys/un.h>

namespace kestrune {

// None when the path does not fit in a socket address (about 107 bytes).
std::optional<sockaddr_un> unixSocketAddress(const std::filesystem::path& path);

} // namespace kestrune
