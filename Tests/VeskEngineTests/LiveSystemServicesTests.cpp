// The system services on a real X server: the application makes them before its window shows, and
// they reach the display only once a command needs it.

#include "EngineDoubles.hpp"
#include "Platform/DBus/DBusBuses.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Files/UserFolders.hpp"
#include "Support/DBusStandIn.hpp"
#include "Support/XvfbServer.hpp"
#include "VeskEngine/System/LiveSystemServices.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <xcb/res.h>

namespace kestrune {
namespace {

// How many clients the X server has, the asking one included.
int clientsOf(xcb_connection_t* connection) {
    auto* reply = xcb_res_query_clients_reply(connection, xcb_res_query_clients(connection), nullptr);
    const int count = reply != nullptr ? static_cast<int>(reply->num_clients) : -1;
    std::free(reply);
    return count;
}

TEST(LiveSystemServicesTest, TheClipboardAndTheLayoutsConnectToTheDisplayOnFirstUse) {
    test::XvfbServer xvfb;
    ASSERT_TRUE(xvfb.isRunning());
    xcb_connection_t* census = xcb_connect(xvfb.display().c_str(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(census), 0);
    ManualExecutor loop;
    test::RecordingOpener opener;
    test::RecordingPoster poster;
    const DBusBuses noBuses{test::connectionTo("unix:path=/nonexistent/session"),
                            test::connectionTo("unix:path=/nonexistent/system")};
    const int before = clientsOf(census);

    LiveSystemServices live(
        opener, poster, loop, UserFolders{.home = "/nonexistent/home"}, noBuses,
        DesktopSession{
            .kind = DesktopKind::x11, .waylandDisplay = {}, .x11Display = xvfb.display(), .swaySocket = {}},
        nullptr, nullptr);
    const SystemServices services = live.services();
    EXPECT_EQ(clientsOf(census), before);

    EXPECT_TRUE(services.inputSources.selectableSourceIDs().has_value());
    EXPECT_EQ(clientsOf(census), before + 1);
    // The clipboard reads and owns on connections of its own.
    EXPECT_EQ(services.pasteboard.changeCount(), 0u);
    EXPECT_EQ(clientsOf(census), before + 3);
    xcb_disconnect(census);
}

} // namespace
} // namespace kestrune
