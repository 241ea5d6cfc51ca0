#pragma once

// Who is at the other end of a local socket, as the kernel tells it: a sender cannot claim another
// user's identity (only a privileged process can). Whatever listens on a socket of ours serves this
// user alone.

struct msghdr;

namespace kestrune {

// The process connected to a stream socket runs as this user.
bool isPeerThisUser(int connectedSocket);

// A datagram received with its sender's credentials (the receiving socket asks for them with
// SO_PASSCRED) came from this user; false when it carries none.
bool isSenderThisUser(msghdr& received);

} // namespace kestrune
