#pragma once

#include "VeskEngine/System/DesktopDBusCalls.hpp"
#include "VeskEngine/System/SystemServices.hpp"

#include <string_view>

namespace kestrune {

// Opens the desktop's search over the session bus: Plasma's runner, which any program may call up,
// and which the bus starts when it is not running. GNOME Shell answers its own search call only to
// its own tools; there, as on desktops without a search service, opening it is unsupported.
class DBusDesktopSearch final : public DesktopSearching {
public:
    static constexpr std::string_view runnerService = "org.kde.krunner";

    // Only the session bus of `buses` is called.
    DBusDesktopSearch(DBusBuses buses, Executor& mainLoop);

    void openSearch(SystemDone done) override;

private:
    DesktopDBusCalls calls_;
};

} // namespace kestrune
