#pragma once

// Kestrune's side of the desktop bridge (packaging/dbus/): on Plasma and GNOME under Wayland only
// the compositor knows the active window, and our add-on running inside it tells us over the
// session bus. The bridge owns Kestrune's bus name, serves the contract's object, keeps the last
// active window the add-on reported, and hands window commands to the add-on's long poll, waiting
// for their answers. Only the compositor's own connection is listened to.

#include "Platform/DBus/DBusValue.hpp"
#include "Platform/Executors/Executor.hpp"
#include "Platform/Session/DesktopSession.hpp"

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

class DBusConnection;
struct DBusError;

// What the add-on says of the active window.
struct BridgeWindow {
    std::string appId; // a desktop-entry ID, ".desktop" dropped; empty when the compositor has none
    std::string resourceClass;
    std::string resourceName;
    std::int32_t pid = 0;

    bool operator==(const BridgeWindow&) const = default;
};

// The add-on's answer to a command: the command's serial, and its results or its error.
struct BridgeAnswer {
    std::uint32_t serial = 0;
    std::expected<DBusDictionary, std::string> outcome;

    bool operator==(const BridgeAnswer&) const = default;
};

class DesktopBridge {
public:
    static constexpr std::string_view busName = "dev.kestrune.Kestrune";
    static constexpr std::string_view objectPath = "/dev/kestrune/Kestrune/DesktopBridge";
    static constexpr std::string_view interfaceName = "dev.kestrune.Kestrune.DesktopBridge";
    // The contract, as packaging/dbus/dev.kestrune.Kestrune.DesktopBridge.xml holds it.
    static std::string_view introspection();

    struct Options {
        // The session bus.
        std::shared_ptr<DBusConnection> bus;
        // The bus name the add-on's host owns (org.kde.KWin, org.gnome.Shell): only calls from
        // its owner are taken.
        std::string compositorName;
        // How long a NextRequest is held before it answers that there is nothing to do.
        std::chrono::milliseconds longestHold = std::chrono::seconds(20);
        // How soon an add-on asks again once a poll was answered; one that holds no poll and has
        // not asked for this long is not polling, and a command fails at once.
        std::chrono::milliseconds repollTime = std::chrono::milliseconds(500);
    };

    // The bridge for a Plasma or GNOME Wayland session, on the user's session bus; none for any
    // other desktop, whose windows are seen without an add-on.
    static std::shared_ptr<DesktopBridge> forSession(const DesktopSession& session,
                                                     std::shared_ptr<DBusConnection> sessionBus);

    explicit DesktopBridge(Options options);
    ~DesktopBridge();
    DesktopBridge(const DesktopBridge&) = delete;
    DesktopBridge& operator=(const DesktopBridge&) = delete;

    // Owns the name and serves the object; again after a failure, nothing more once serving.
    // Thread-safe.
    std::expected<void, DBusError> start();

    // The window the add-on last reported active; none before its first report, or when it said
    // no window is active. Thread-safe.
    std::optional<BridgeWindow> activeWindow() const;

    // How many times the add-on reported a new owner of the clipboard. Thread-safe.
    std::uint64_t clipboardChanges() const;

    // Every report from now on runs `observer` on `executor`, replacing any earlier observer. Call
    // both from that executor: once `stopObserving` returned there, no report reaches the observer.
    using Observer = std::function<void(const std::optional<BridgeWindow>&)>;
    void observe(Executor& executor, Observer observer);
    void stopObserving();

    // The panel indicator our GNOME Shell extension shows in place of a tray, with `icon` (PNG
    // bytes), `label` (its name and its menu's first line) and the menu's `items`, each an id and
    // its label; kept, and handed to the add-on now and each time it starts again, without
    // waiting for its answer. `hideIndicator` takes it away. Thread-safe.
    struct IndicatorItem {
        std::string id;
        std::string label;
    };
    void showIndicator(const std::string& icon, const std::string& label,
                       const std::vector<IndicatorItem>& items);
    void hideIndicator();
    // On `executor`, replacing any earlier observer (as `observe` and `stopObserving`): every
    // item chosen from the indicator's menu runs `chosen` with the item's id; and each time the
    // add-on takes the indicator in force, `shown` runs with whether it shows it (false when it
    // failed it, or when no add-on polled for it in time).
    struct IndicatorObserver {
        std::function<void(const std::string& item)> chosen;
        std::function<void(bool)> shown;
    };
    void observeIndicator(Executor& executor, IndicatorObserver observer);
    void stopObservingIndicator();

    // Hands a command to the add-on without waiting for its answer; of the commands of one `kind`
    // (not "indicator", the indicator's own) not yet handed out, only the newest is, since each
    // says all there is of that kind. An add-on that does not poll within `repollTime` never gets
    // it. Thread-safe.
    void send(const std::string& command, DBusDictionary arguments, const std::string& kind);

    // Hands a command to the add-on and blocks for its answer, at most `patience`: its results,
    // or the reason it failed (the add-on's own error, or "no-add-on" when none answered in time).
    // An add-on that is not polling (it never asked for work, or stopped asking) answers
    // "no-add-on" at once, or once `repollTime` passed without its poll. Not from the executor that
    // observes.
    std::expected<DBusDictionary, std::string> request(const std::string& command, DBusDictionary arguments,
                                                       std::chrono::milliseconds patience);

    // What the add-on's reports and answers say, read as the bridge reads them: none for a
    // report of no active window, or an answer without a serial a command could have had.
    static std::optional<BridgeWindow> windowIn(const DBusDictionary& report);
    static std::optional<BridgeAnswer> answerIn(const DBusDictionary& answer);

    struct State;

private:
    std::shared_ptr<State> state_;
};

// Bytes as the add-on carries them, base64 text, and back.
std::string bridgeTextOf(const std::string& bytes);
std::string bytesOfBridgeText(const std::string& text);

// A number from a dictionary the add-on sent, whatever number type its script bridge chose.
std::optional<double> numberIn(const DBusDictionary& dictionary, const std::string& key);
std::optional<std::string> textIn(const DBusDictionary& dictionary, const std::string& key);

} // namespace kestrune
