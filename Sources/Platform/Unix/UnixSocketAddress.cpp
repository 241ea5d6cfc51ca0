/*
 * Builds a Unix socket address from a path, refusing one that does not fit.
 */
#include "Platform/Unix/UnixSocketAddress.hpp"

#include <cstring>
#include <string>
#include <sys/socket.h>

namespace kestrune {

std::optional<sockaddr_un> unixSocketAddress(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    // Equality is refused too, as the terminating zero copied below needs a byte.
    if (text.size() >= sizeof(address.sun_path)) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

} // namespace kestrune
