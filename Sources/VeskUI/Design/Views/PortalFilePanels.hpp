#pragma once

// The desktop's own file chooser, through the desktop portal's file chooser service, as GNOME's
// and KDE's users know it: it draws in the desktop's look and language. Where the session has no
// portal, or the portal no file chooser, Qt's dialog shows instead, from then on. The portal picks
// files only: a request that takes a folder as readily as a file goes to Qt's dialog.

#include "Platform/DBus/DBusConnection.hpp"
#include "VeskUI/Design/Views/FilePanels.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

class Executor;

class PortalFilePanels final : public FilePanels {
public:
    static constexpr std::string_view portalName = "org.freedesktop.portal.Desktop";
    static constexpr std::chrono::milliseconds callTimeout{5000};

    // `sessionBus`: where the portal is; `fallback` shows where it is not.
    PortalFilePanels(std::shared_ptr<DBusConnection> sessionBus, Executor& mainLoop,
                     std::unique_ptr<FilePanels> fallback);
    ~PortalFilePanels() override;
    PortalFilePanels(const PortalFilePanels&) = delete;
    PortalFilePanels& operator=(const PortalFilePanels&) = delete;

    void openItem(QWidget* window, const OpenItemRequest& request, OpenItemAnswer answer) override;
    void saveFile(QWidget* window, const SaveFileRequest& request, SaveFileAnswer answer) override;

    // What the portal is asked: the chooser over `parentWindow` ("x11:<id>", or empty), its
    // request named by `token`.
    static DBusCall openCall(const OpenItemRequest& request, const std::string& parentWindow,
                             const std::string& token);
    static DBusCall saveCall(const SaveFileRequest& request, const std::string& parentWindow,
                             const std::string& token);
    // The one local file a chooser's Response(u, a{sv}) names; none when cancelled or otherwise.
    static std::optional<std::filesystem::path> chosenFile(const std::vector<DBusValue>& response);

private:
    struct Chooser {
        OpenItemAnswer answer;
        std::string handle; // the request's path, once the portal named it
        DBusSubscription call;
    };

    void ask(DBusCall call, OpenItemAnswer answer, std::function<void()> showFallback);
    void responded(const DBusSignal& signal);
    void finish(std::uint64_t id, std::optional<std::filesystem::path> chosen);

    std::shared_ptr<DBusConnection> connection_;
    Executor& mainLoop_;
    std::unique_ptr<FilePanels> fallback_;
    bool portalIsAbsent_ = false;
    std::uint64_t lastChooser_ = 0;
    std::map<std::uint64_t, Chooser> choosers_;
    // Responses to requests whose call has not returned yet: path → arguments.
    std::map<std::string, std::vector<DBusValue>> early_;
    DBusSubscription responses_;
    std::shared_ptr<PortalFilePanels*> self_ = std::make_shared<PortalFilePanels*>(this);
};

} // namespace kestrune
