#pragma once

// A desktop's tray as an application finds it on its session bus: a stand-in watcher of status
// notifier items with a host registered, and the requests a tray host makes of the item that
// registers with it (read its tooltip, icon and menu, click it).

#include "DBusStandIn.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _GVariant GVariant; // NOLINT(bugprone-reserved-identifier): GLib's own name for it

namespace kestrune::test {

class StandInTrayHost {
public:
    explicit StandInTrayHost(const std::string& busAddress);
    ~StandInTrayHost();
    StandInTrayHost(const StandInTrayHost&) = delete;
    StandInTrayHost& operator=(const StandInTrayHost&) = delete;

    // The bus name of the item that registered last; none before one did.
    std::optional<std::string> item() const;

    // The item's tooltip: its title and its text, joined by a line break; empty when unreadable.
    std::string toolTip() const;
    // The bytes of the item's icon images, all sizes one after another; empty when unreadable.
    std::vector<std::uint8_t> iconPixels() const;
    // The labels of the item's menu entries, in order.
    std::vector<std::string> menuLabels() const;
    // A click on the icon at a place of the screen, as a host forwards it.
    bool activate(int x, int y) const;

private:
    // One of the item's properties, owned by the caller; null when it cannot be read.
    GVariant* value(const char* name) const;

    StandInService watcher_;
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

} // namespace kestrune::test
