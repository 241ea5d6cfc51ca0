/*
 * Calls getrandom until the span is full, since one call may deliver less than asked; an
 * interrupted call is repeated and any other error throws.
 */
#include "Platform/Unix/RandomBytes.hpp"

#include <cerrno>
#include <sys/random.h>
#include <system_error>

namespace kestrune {

void fillRandomBytes(std::span<std::byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t got = getrandom(bytes.data(), bytes.size(), 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        bytes = bytes.subspan(static_cast<std::size_t>(got));
    }
}

} // namespace kestrune
