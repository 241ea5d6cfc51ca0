#pragma once

// A stand-in for our compositor add-on (the KWin script, the Shell extension): it owns the
// compositor's bus name on a private bus, reports active windows to the desktop bridge as the
// add-ons do, and answers the bridge's window commands from its long poll with `answer`.

#include "Platform/DBus/DBusConnection.hpp"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace kestrune::test {

class StandInDesktopAddOn {
public:
    // The bus name GNOME Shell's extension serves the bridge under.
    static constexpr const char* gnomeShellName = "org.gnome.Shell";

    using Answerer = std::function<DBusDictionary(const DBusDictionary& request)>;

    // Fails the test when the name cannot be owned.
    StandInDesktopAddOn(const std::string& address, const std::string& compositorName);
    ~StandInDesktopAddOn();
    StandInDesktopAddOn(const StandInDesktopAddOn&) = delete;
    StandInDesktopAddOn& operator=(const StandInDesktopAddOn&) = delete;

    std::expected<DBusReply, DBusError> reportActiveWindow(const DBusDictionary& window);
    // Starts the long poll, answering each command with `answer` (the serial is added unless the
    // answer has one).
    void serve(Answerer answer);
    // Asks for no more work once the poll it holds comes back.
    void stopServing();
    // The commands asked so far.
    std::vector<DBusDictionary> requests() const;
    // How many polls came back with nothing to do.
    std::size_t idlePolls() const { return idlePolls_; }

private:
    DBusCall onBridge(std::string method, std::vector<DBusValue> arguments = {}) const;

    DBusConnection connection_;
    DBusSubscription name_;
    Answerer answer_;
    mutable std::mutex mutex_;
    std::vector<DBusDictionary> requests_;
    std::atomic<std::size_t> idlePolls_ = 0;
    std::atomic<bool> stopping_ = false;
    std::thread poller_;
};

} // namespace kestrune::test
