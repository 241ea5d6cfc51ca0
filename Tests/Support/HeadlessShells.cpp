/*
 * Starts a GNOME Shell or a KWin in the test's private session and holds the test until the
 * compositor answers there. Both constructors spawn through the session and then chain their waits
 * with `&&`, so a failed step skips the later ones and leaves `running_` false. The waits for a
 * name or an object share one polling loop; the Shell's overview has its own, since it must be
 * acted on as well as watched. The destructors end the process through the stored session
 * reference, so the session must outlive these objects.
 */
#include "HeadlessShells.hpp"

#include "HeadlessShellRelease.hpp"
#include "Platform/DBus/DBusConnection.hpp"
#include "ProgramRun.hpp"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <unistd.h>

namespace kestrune::test {

namespace fs = std::filesystem;

namespace {

// Counted for each wait, not for a whole start: a Shell that takes its name after 25 s still has
// 30 s to leave its overview, so a constructor can block for about a minute.
constexpr auto startPatience = std::chrono::seconds(30);
constexpr auto lookInterval = std::chrono::milliseconds(20);

// Whether `call` gets an answer that `holds` within the start patience.
template <class Holds> bool answersWithin(const std::string& busAddress, const DBusCall& call, Holds holds) {
    DBusConnection bus(busAddress);
    const auto deadline = std::chrono::steady_clock::now() + startPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        // No reply and a reply that does not hold count alike as "not yet", since a call to a
        // compositor still starting may fail. The deadline is looked at only between tries, so the
        // last call may run up to 2 s past it.
        if (const auto reply = bus.call(call, std::chrono::seconds(2)); reply && holds(*reply)) {
            return true;
        }
        std::this_thread::sleep_for(lookInterval);
    }
    return false;
}

bool ownsNameWithin(const std::string& busAddress, const std::string& name) {
    // The question goes to the bus daemon, not to the program, so it has an answer even while
    // nobody owns the name.
    return answersWithin(
        busAddress,
        {"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner", {name}},
        [](const DBusReply& reply) {
            return !reply.values.empty() && reply.values.front() == DBusValue(true);
        });
}

// KWin takes its name on the bus before it puts its scripting object there.
bool scriptingShownWithin(const std::string& busAddress) {
    return answersWithin(
        busAddress, {"org.kde.KWin", "/Scripting", "org.freedesktop.DBus.Introspectable", "Introspect", {}},
        [](const DBusReply& reply) {
            const auto* description =
                reply.values.empty() ? nullptr : std::get_if<std::string>(&reply.values.front());
            // The reply is the object's XML as one string; a value of another type gives a null
            // pointer and counts as not shown yet.
            return description && description->find("org.kde.kwin.Scripting") != std::string::npos;
        });
}

// The Shell's OverviewActive property, read or written through GDBus: our own client sends no
// variants.
class ShellOverview {
public:
    // Null when the connection fails, in which case each call returns null and `isActive()` gives
    // no value. The message bus flag makes GDBus send the Hello that a bus daemon requires before
    // other messages.
    explicit ShellOverview(const std::string& busAddress)
        : bus_(g_dbus_connection_new_for_address_sync(
              busAddress.c_str(),
              GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                   G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
              nullptr, nullptr, nullptr)) {}
    ~ShellOverview() {
        if (bus_) {
            g_object_unref(bus_);
        }
    }
    // A copy would drop the same connection reference twice.
    ShellOverview(const ShellOverview&) = delete;
    ShellOverview& operator=(const ShellOverview&) = delete;

    // No value means that no reply came, which callers must tell from false; a value that is not a
    // boolean reads as false.
    std::optional<bool> isActive() const {
        GVariant* reply = call("Get", g_variant_new("(ss)", "org.gnome.Shell", "OverviewActive"));
        if (!reply) {
            return std::nullopt;
        }
        GVariant* value = nullptr;
        // Unpacking "(v)" gives a reference of its own, so the value and the reply are each
        // released.
        g_variant_get(reply, "(v)", &value);
        const bool active =
            g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value);
        g_variant_unref(value);
        g_variant_unref(reply);
        return active;
    }

    // A failed Set goes unreported: the polling loop reads the property again and repeats the
    // request while it is still true.
    void leave() const {
        if (GVariant* reply = call("Set", g_variant_new("(ssv)", "org.gnome.Shell", "OverviewActive",
                                                        g_variant_new_boolean(FALSE)))) {
            g_variant_unref(reply);
        }
    }

private:
    GVariant* call(const char* method, GVariant* arguments) const {
        if (!bus_) {
            // GDBus takes over the floating arguments when a call is made. With no connection
            // nothing would, so they are sunk and released here.
            g_variant_unref(g_variant_ref_sink(arguments));
            return nullptr;
        }
        return g_dbus_connection_call_sync(bus_, "org.gnome.Shell", "/org/gnome/Shell",
                                           "org.freedesktop.DBus.Properties", method, arguments, nullptr,
                                           G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    }

    GDBusConnection* bus_;
};

// The Shell shows its overview once its start-up is over; leaving it earlier does not last.
bool leaveOverviewWithin(const std::string& busAddress) {
    const ShellOverview overview(busAddress);
    const auto deadline = std::chrono::steady_clock::now() + startPatience;
    // False before the first true only means that the overview has not opened yet. Polls of false,
    // false, true, false send one leave at the third and succeed at the fourth; no value matches
    // neither branch and changes nothing.
    bool shown = false;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::optional<bool> active = overview.isActive();
        if (active == true) {
            shown = true;
            overview.leave();
        } else if (active == false && shown) {
            return true;
        }
        std::this_thread::sleep_for(lookInterval);
    }
    return false;
}

} // namespace

HeadlessGnomeShell::HeadlessGnomeShell(PrivateDesktopSession& session)
    : session_(session) {
    const HeadlessShellRelease& release = HeadlessShellRelease::current();
    // `file()` gives an empty path when the release's root is absent, which does not exist either,
    // so both cases end here with nothing started.
    if (!fs::exists(release.file("/usr/bin/gnome-shell"))) {
        ADD_FAILURE() << "no gnome-shell in " << release.description()
                      << " (install it with scripts/setup.sh)";
        return;
    }
    // In the test's own namespaces: the extension checks the program of the bus name's owner in
    // /proc, which a Shell in a user namespace of its own may not read of a process outside it.
    const std::vector<std::string> arguments = {
        "/usr/bin/gnome-shell", "--headless", "--wayland",    "--no-x11",
        "--virtual-monitor",    "1280x800",   "--unsafe-mode"};
    shell_ = session.start(release.command(arguments), {"DBUS_SYSTEM_BUS_ADDRESS=" + systemBus_.address()},
                           "gnome-shell");
    // The name comes first: the overview is a property of the object that its owner serves.
    running_ = shell_ > 0 && ownsNameWithin(session.busAddress(), "org.gnome.Shell") &&
               leaveOverviewWithin(session.busAddress());
    if (!running_) {
        ADD_FAILURE() << "GNOME Shell of " << release.description() << " did not come up:\n"
                      << session.logTail("gnome-shell");
    }
}

std::optional<DesktopVersion> HeadlessGnomeShell::version() {
    // Asked once per test process; a failure is kept too.
    static const std::optional<DesktopVersion> version = [] {
        // "GNOME Shell 48.7"
        const std::string told = testing::runProgram(HeadlessShellRelease::current().command(
                                                         {"/usr/bin/gnome-shell", "--version"}))
                                     .output;
        // In "GNOME Shell 48.7" the first digit is at index 12, so parsing starts at "48.7".
        const std::size_t number = told.find_first_of("0123456789");
        return number == std::string::npos ? std::nullopt : DesktopVersion::parse(told.substr(number));
    }();
    return version;
}

std::optional<std::string> HeadlessGnomeShell::whyKestruneGoesUnrecognised() {
    const HeadlessShellRelease& release = HeadlessShellRelease::current();
    if (geteuid() == 0 || release.name().empty()) {
        return std::nullopt;
    }
    return "as a user, the Shell of " + release.description() +
           " runs in a user namespace of its own, from which it cannot read which program the test is";
}

fs::path HeadlessGnomeShell::kestruneProgram() {
    return fs::read_symlink("/proc/self/exe");
}

HeadlessGnomeShell::~HeadlessGnomeShell() {
    // Runs before the members are destroyed, so the Shell ends while its system bus still exists.
    session_.end(shell_);
}

std::string HeadlessGnomeShell::evaluate(const std::string& expression) const {
    DBusConnection bus(session_.busAddress());
    const auto reply =
        bus.call({"org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "Eval", {expression}},
                 std::chrono::seconds(2));
    // Eval answers with a success flag and the result's text. The size is checked before either is
    // indexed, and a script that failed gives "" just as a missing reply does.
    if (!reply || reply->values.size() != 2 || reply->values[0] != DBusValue(true)) {
        return "";
    }
    const auto* value = std::get_if<std::string>(&reply->values[1]);
    return value ? *value : "";
}

HeadlessKWin::HeadlessKWin(PrivateDesktopSession& session, int outputs)
    : session_(session) {
    // The packaged binary carries a file capability, and exec refuses it where the bounding set
    // lacks that capability (in a container); a copy carries none.
    const HeadlessShellRelease& release = HeadlessShellRelease::current();
    // The same path is passed to the release's command line, so a release's root must see the
    // runtime folder under that path too.
    const fs::path copy = session.runtimeFolder() / "kwin_wayland";
    std::error_code error;
    if (!fs::copy_file(release.file("/usr/bin/kwin_wayland"), copy, fs::copy_options::overwrite_existing,
                       error)) {
        ADD_FAILURE() << "no kwin_wayland to copy in " << release.description()
                      << " (install kwin-wayland with scripts/setup.sh): " << error.message();
        return;
    }
    // With --no-kactivities KWin 5.27's overview and window views end it when they open (they
    // ask for the current activity): it runs with activities, which it finds none of.
    kwin_ = session.start(release.command({copy.string(), "--virtual", "--width", "1280", "--height", "800",
                                           "--output-count", std::to_string(outputs), "--socket",
                                           waylandDisplay, "--no-lockscreen", "--no-global-shortcuts"}),
                          {"DBUS_SYSTEM_BUS_ADDRESS=" + systemBus_.address()}, "kwin");
    // The socket is looked for once, without a wait of its own, so it must come after the two
    // waits on the bus.
    running_ = kwin_ > 0 && ownsNameWithin(session.busAddress(), "org.kde.KWin") &&
               scriptingShownWithin(session.busAddress()) &&
               fs::exists(session.runtimeFolder() / waylandDisplay);
    if (!running_) {
        ADD_FAILURE() << "KWin of " << release.description() << " did not come up:\n"
                      << session.logTail("kwin");
    }
}

HeadlessKWin::~HeadlessKWin() {
    session_.end(kwin_);
}

} // namespace kestrune::test
