/*
 * Chooses the sink that posts synthetic input for a session, with uinput as the fallback, and
 * probes for the uinput node by opening it and closing it again.
 */
#include "Platform/Input/SyntheticInputSinks.hpp"

#include "Platform/Input/UinputDevice.hpp"
#include "Platform/Input/XTestInputSink.hpp"
#include "Platform/Session/DesktopSession.hpp"

#include <cerrno>
#include <fcntl.h>

namespace kestrune {

std::unique_ptr<SyntheticInputSink> openSyntheticInputSink(UinputPort& port, const DesktopSession& session,
                                                           UinputInputSink::LayoutSource layouts) {
    if (session.kind == DesktopKind::x11 && !session.x11Display.empty()) {
        if (auto xtest = XTestInputSink::connect(session.x11Display.c_str())) {
            return xtest;
        }
    }
    return UinputInputSink::create(port, std::move(layouts));
}

bool hostLacksUinput(UinputPort& port) {
    const int fd = port.open(UinputDevice::devicePath, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        port.close(fd);
        return false;
    }
    // errno still comes from the failed open; any other error, such as EACCES, means that the node
    // exists but refuses us, and gives false.
    return errno == ENOENT || errno == ENODEV || errno == ENXIO;
}

} // namespace kestrune
