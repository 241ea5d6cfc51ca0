/*
 * Reads the colour scheme and accent colour from the desktop portal over D-Bus, then follows the
 * portal's change signal. Building a Connection makes blocking calls, fills `reading` and
 * subscribes; from then on settingChanged updates that same `reading` and calls the listener when
 * something differs. Start-up replies and signals go through the same two converters, schemeOf and
 * accentOf, which give nothing for a value they cannot use, so that a default takes its place.
 */
#include "VeskUI/Design/PortalDesktopLook.hpp"

#include "Platform/DBus/DBusConnection.hpp"
#include "VeskUI/Design/Tone.hpp"

#include <algorithm>

namespace kestrune {

namespace {

constexpr std::string_view portalService = "org.freedesktop.portal.Desktop";
constexpr std::string_view portalPath = "/org/freedesktop/portal/desktop";
constexpr std::string_view settingsInterface = "org.freedesktop.portal.Settings";
constexpr std::string_view appearanceNamespace = "org.freedesktop.appearance";
constexpr std::string_view colorSchemeKey = "color-scheme";
constexpr std::string_view accentColorKey = "accent-color";
// A portal that does not answer within this time is taken as absent: start-up must not hang on it.
constexpr std::chrono::milliseconds readTimeout{2000};

// 1 means the user prefers dark; 0 (no preference) and 2 (prefers light) read light.
std::optional<ThemeScheme> schemeOf(const DBusValue& value) {
    if (const auto* preference = std::get_if<std::uint32_t>(&value)) {
        return *preference == 1 ? ThemeScheme::dark : ThemeScheme::light;
    }
    // A signed integer is accepted as well as an unsigned one, with the same meaning.
    if (const auto* preference = std::get_if<std::int32_t>(&value)) {
        return *preference == 1 ? ThemeScheme::dark : ThemeScheme::light;
    }
    // Any other type gives nothing: the start-up read then keeps the default scheme, and
    // settingChanged takes light.
    return std::nullopt;
}

// Three doubles from 0 to 1; anything outside that range means no accent is set.
std::optional<RGBColor> accentOf(const DBusValue& value) {
    const auto* channels = std::get_if<DBusStruct>(&value);
    if (!channels || channels->fields.size() != 3) {
        return std::nullopt;
    }
    double components[3] = {};
    for (std::size_t index = 0; index < 3; ++index) {
        const auto* channel = std::get_if<double>(&channels->fields[index]);
        // Written as a negated range so that NaN, which fails both comparisons, is refused along
        // with values such as -1 or 1.5.
        if (!channel || !(*channel >= 0 && *channel <= 1)) {
            return std::nullopt;
        }
        components[index] = *channel;
    }
    return rgbColorFromComponents(components[0], components[1], components[2]);
}

} // namespace

struct PortalDesktopLook::Connection {
    Connection(std::shared_ptr<DBusConnection> sessionBus, Executor& mainLoop)
        : bus(std::move(sessionBus)) {
        const DBusDictionary settings = appearance();
        // A missing key and a value of the wrong type both come out empty here, and `reading`
        // keeps its default.
        if (const auto scheme = valueIn(settings, colorSchemeKey).and_then(schemeOf)) {
            reading.scheme = *scheme;
        }
        if (const auto accent = valueIn(settings, accentColorKey).and_then(accentOf)) {
            reading.accent = *accent;
        }
        // The handler holds a bare `this`, so a Connection must stay at one address while
        // subscribed; onBus builds it on the heap for its unique_ptr.
        auto subscribed =
            bus->subscribe({std::string(portalService), std::string(portalPath),
                            std::string(settingsInterface), "SettingChanged"},
                           mainLoop, [this](const DBusSignal& signal) { settingChanged(signal.arguments); });
        // A failed subscription is no error: the look then stays as it was first read.
        if (subscribed) {
            changes = std::move(*subscribed);
        }
    }

    // SettingChanged(s group, s key, v value).
    void settingChanged(const std::vector<DBusValue>& arguments) {
        // The count is checked before any indexing; a signal of another shape leaves both pointers
        // null and is dropped below.
        const auto* group = arguments.size() == 3 ? std::get_if<std::string>(&arguments[0]) : nullptr;
        const auto* key = arguments.size() == 3 ? std::get_if<std::string>(&arguments[1]) : nullptr;
        if (!group || !key || *group != appearanceNamespace) {
            return;
        }
        Reading changed = reading;
        if (*key == colorSchemeKey) {
            // An unusable value resets to the default instead of keeping the old one, since an
            // accent out of range means that none is set.
            changed.scheme = schemeOf(arguments[2]).value_or(ThemeScheme::light);
        } else if (*key == accentColorKey) {
            changed.accent = accentOf(arguments[2]).value_or(fallbackAccent);
        } else {
            return;
        }
        // The comparison is on converted values: a preference that goes from 0 to 2 reads light
        // both times, so the listener is not called.
        if (changed != reading) {
            // Stored before the call, so that a listener that asks current() gets the new look.
            reading = changed;
            if (listener) {
                listener(reading);
            }
        }
    }

    // Blocks the calling thread until the reply, an error or the timeout.
    std::expected<DBusReply, DBusError> callSettings(const char* method, std::vector<DBusValue> arguments) {
        return bus->call({std::string(portalService), std::string(portalPath), std::string(settingsInterface),
                          method, std::move(arguments)},
                         readTimeout);
    }

    // The appearance settings the portal has, in one call where it can: the portal is asked while
    // the window waits for its first frame.
    DBusDictionary appearance() {
        // ReadAll answers a{sa{sv}}: the settings of each namespace asked for.
        auto all = callSettings("ReadAll", {DBusArray{"s", {std::string(appearanceNamespace)}}});
        if (all) {
            const auto* namespaces =
                all->values.empty() ? nullptr : std::get_if<DBusDictionary>(&all->values[0]);
            // valueIn returns a copy, and `found` points into it, so `settings` has to stay alive
            // until the return.
            const auto settings = namespaces ? valueIn(*namespaces, appearanceNamespace) : std::nullopt;
            const auto* found = settings ? std::get_if<DBusDictionary>(&*settings) : nullptr;
            return found ? *found : DBusDictionary{};
        }
        // Only a portal without ReadAll is asked key by key. After another error, such as a
        // timeout, further calls could each cost two more seconds.
        if (!isUnknownMethod(all)) {
            return {};
        }
        DBusDictionary settings;
        // A key that cannot be read is left out, and the other one still counts.
        for (const std::string_view key : {colorSchemeKey, accentColorKey}) {
            if (auto value = readOne(key)) {
                settings.insert_or_assign(std::string(key), std::move(*value));
            }
        }
        return settings;
    }

    std::optional<DBusValue> readOne(std::string_view key) {
        // ReadOne is the current call; portals before version 2 only have Read.
        for (const char* method : {"ReadOne", "Read"}) {
            auto reply = callSettings(method, {std::string(appearanceNamespace), std::string(key)});
            if (reply && !reply->values.empty()) {
                return std::move(reply->values.front());
            }
            // Only an unknown ReadOne leads on to Read. Another error ends the search, and so does
            // a reply without values, which is not an error at all.
            if (!isUnknownMethod(reply)) {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    static bool isUnknownMethod(const std::expected<DBusReply, DBusError>& reply) {
        return !reply && reply.error().name == "org.freedesktop.DBus.Error.UnknownMethod";
    }

    static std::optional<DBusValue> valueIn(const DBusDictionary& settings, std::string_view key) {
        const auto found = settings.find(std::string(key));
        return found != settings.end() ? std::optional(found->second) : std::nullopt;
    }

    std::shared_ptr<DBusConnection> bus;
    Reading reading;
    Listener listener;
    // Last, so that it ends first: no change arrives while the rest goes.
    DBusSubscription changes;
};

PortalDesktopLook::PortalDesktopLook(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

// Defaulted here because the unique_ptr needs the complete Connection to delete it, and the header
// only declares that type.
PortalDesktopLook::~PortalDesktopLook() = default;

std::unique_ptr<PortalDesktopLook> PortalDesktopLook::onBus(std::shared_ptr<DBusConnection> bus,
                                                            Executor& mainLoop) {
    return std::unique_ptr<PortalDesktopLook>(
        new PortalDesktopLook(std::make_unique<Connection>(std::move(bus), mainLoop)));
}

DesktopLook::Reading PortalDesktopLook::current() const {
    return connection_->reading;
}

// Replaces the previous listener and does not call the new one with the present reading; that
// comes from current().
void PortalDesktopLook::watch(Listener listener) {
    connection_->listener = std::move(listener);
}

} // namespace kestrune
