#pragma once

// Descriptors that travel beside a message on a Unix socket (SCM_RIGHTS): the one way this program
// hands them over and takes them in.

#include <cstddef>
#include <span>
#include <sys/socket.h>
#include <sys/un.h>
#include <vector>

namespace kestrune {

// Sends `bytes` with `descriptors` beside them, on a connected socket or, with `to`, to that
// address. `flags` are sendmsg's. True when the whole message went.
bool sendWithDescriptors(int socket, std::span<const std::byte> bytes, std::span<const int> descriptors,
                         int flags, const sockaddr_un* to = nullptr);

// Every descriptor a received message brought, in the order they came: each is the caller's now.
std::vector<int> passedDescriptors(msghdr& received);

} // namespace kestrune
