/*
 * Packs descriptors into a single SCM_RIGHTS control message for sendmsg, and gathers them back
 * from the control messages of a received header.
 */
#include "Platform/Unix/PassedDescriptors.hpp"

#include <cstring>

namespace kestrune {

bool sendWithDescriptors(int socket, std::span<const std::byte> bytes, std::span<const int> descriptors,
                         int flags, const sockaddr_un* to) {
    // iovec has no const form; sendmsg only reads through the pointer.
    iovec content{.iov_base = const_cast<std::byte*>(bytes.data()), .iov_len = bytes.size()};
    // CMSG_SPACE counts the trailing padding, which CMSG_LEN below leaves out: on 64-bit Linux one
    // descriptor takes 24 bytes of buffer but has a length of 20.
    std::vector<char> control(descriptors.empty() ? 0 : CMSG_SPACE(descriptors.size_bytes()));
    sockaddr_un address = to != nullptr ? *to : sockaddr_un{};
    msghdr message{};
    if (to != nullptr) {
        message.msg_name = &address;
        message.msg_namelen = sizeof address;
    }
    message.msg_iov = &content;
    message.msg_iovlen = 1;
    if (!descriptors.empty()) {
        message.msg_control = control.data();
        message.msg_controllen = control.size();
        cmsghdr* part = CMSG_FIRSTHDR(&message);
        part->cmsg_level = SOL_SOCKET;
        part->cmsg_type = SCM_RIGHTS;
        part->cmsg_len = CMSG_LEN(descriptors.size_bytes());
        std::memcpy(CMSG_DATA(part), descriptors.data(), descriptors.size_bytes());
    }
    // A short count is false too, not only an error.
    return ::sendmsg(socket, &message, flags) == static_cast<ssize_t>(bytes.size());
}

std::vector<int> passedDescriptors(msghdr& received) {
    std::vector<int> passed;
    for (cmsghdr* part = CMSG_FIRSTHDR(&received); part != nullptr; part = CMSG_NXTHDR(&received, part)) {
        if (part->cmsg_level != SOL_SOCKET || part->cmsg_type != SCM_RIGHTS) {
            continue;
        }
        // The length includes the header, so it comes off first: (20 - 16) / 4 gives one
        // descriptor.
        const std::size_t count = (part->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (std::size_t at = 0; at < count; ++at) {
            int descriptor = -1;
            // Copied bytewise, as CMSG_DATA does not promise alignment for an int.
            std::memcpy(&descriptor, CMSG_DATA(part) + at * sizeof(int), sizeof descriptor);
            passed.push_back(descriptor);
        }
    }
    return passed;
}

} // namespace kestrune
