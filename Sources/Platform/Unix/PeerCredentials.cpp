/*
 * Compares the user id the kernel reports for the other end with this process's real user id,
 * either for a connected socket or from a received message's control data; a failed lookup answers
 * false.
 */
#include "Platform/Unix/PeerCredentials.hpp"

#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace kestrune {

bool isPeerThisUser(int connectedSocket) {
    ucred peer{};
    socklen_t length = sizeof(peer);
    return ::getsockopt(connectedSocket, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
           length == sizeof(peer) && peer.uid == ::getuid();
}

bool isSenderThisUser(msghdr& received) {
    for (cmsghdr* header = CMSG_FIRSTHDR(&received); header != nullptr;
         header = CMSG_NXTHDR(&received, header)) {
        if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_CREDENTIALS &&
            header->cmsg_len >= CMSG_LEN(sizeof(ucred))) {
            // Copied out because control data need not be aligned for a ucred.
            ucred sender{};
            std::memcpy(&sender, CMSG_DATA(header), sizeof(sender));
            return sender.uid == ::getuid();
        }
    }
    return false;
}

} // namespace kestrune
