#pragma once

#include "Platform/Input/DesktopInputSources.hpp"

#include <filesystem>
#include <memory>

namespace kestrune {

class DBusConnection;

// Plasma's keyboard layouts, as KWin serves them on the session bus (org.kde.keyboard,
// /Layouts): their list, the one in force and switching. KWin names each layout's XKB layout but
// not its variant, which comes from kxkbrc when its list holds that layout in the same place.
class PlasmaInputSources final : public DesktopInputSources {
public:
    PlasmaInputSources(std::shared_ptr<DBusConnection> sessionBus, std::filesystem::path configuration);

    std::expected<DesktopInputSourceList, std::string> list() const override;
    std::expected<void, std::string> select(std::size_t index) override;

private:
    std::shared_ptr<DBusConnection> bus_;
    std::filesystem::path configuration_;
};

} // namespace kestrune
