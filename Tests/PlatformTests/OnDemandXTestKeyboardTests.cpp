#include "Platform/Input/OnDemandXTestKeyboard.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace kestrune {
namespace {

// An X display on this machine's loopback that nothing serves: its TCP port is bound, so that no
// other program takes it, and not listened on, so that a connection is refused at once.
class RefusedDisplay {
public:
    RefusedDisplay()
        : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // The kernel's ports for the asking lie above the X displays' first port, 6000.
        if (::bind(socket_, reinterpret_cast<const sockaddr*>(&address), size) == 0 &&
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
            name_ = "127.0.0.1:" + std::to_string(ntohs(address.sin_port) - 6000);
        }
    }
    ~RefusedDisplay() { ::close(socket_); }
    RefusedDisplay(const RefusedDisplay&) = delete;
    RefusedDisplay& operator=(const RefusedDisplay&) = delete;

    const std::string& name() const { return name_; }

private:
    int socket_;
    std::string name_;
};

// Whatever is missing, nothing is posted, nothing is said, and asking again at the next stop is as
// harmless: the watcher goes on with its devices' releases.
TEST(OnDemandXTestKeyboard, ReleasesNothingWhenALibraryTheServerOrTheDisplayIsMissing) {
    const RefusedDisplay refused;
    ASSERT_FALSE(refused.name().empty());
    const std::string xcb = OnDemandXTestKeyboard::xcbLibrary;
    const std::string xtest = OnDemandXTestKeyboard::xtestLibrary;
    const struct {
        const char* what;
        std::string display;
        std::string xcb;
        std::string xtest;
    } cases[] = {
        {"no libxcb", refused.name(), "libkestrune-missing-xcb.so.1", xtest},
        {"no XTest library", refused.name(), xcb, "libkestrune-missing-xcb-xtest.so.0"},
        // Loaded, but without the functions: the C library in place of the XTest one.
        {"a library without its functions", refused.name(), xcb, "libc.so.6"},
        {"no server", refused.name(), xcb, xtest},
        {"no display", "", xcb, xtest},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        OnDemandXTestKeyboard keyboard(each.display, each.xcb, each.xtest);
        EXPECT_EQ(keyboard.hasDisplay(), !each.display.empty());
        EXPECT_FALSE(keyboard.releaseEveryKey());
        EXPECT_FALSE(keyboard.releaseEveryKey());
    }
}

} // namespace
} // namespace kestrune
