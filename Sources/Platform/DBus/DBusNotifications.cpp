#include "Platform/DBus/DBusNotifications.hpp"

#include "Platform/Logging/Log.hpp"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace kestrune {

namespace {

constexpr std::chrono::seconds notificationCallTimeout{5};
// The service's own choice of how long the bubble stays.
constexpr std::int32_t serviceTimeout = -1;

DBusCall onService(std::string method, std::vector<DBusValue> arguments = {}) {
    return {.service = "org.freedesktop.Notifications",
            .path = "/org/freedesktop/Notifications",
            .interface = "org.freedesktop.Notifications",
            .method = std::move(method),
            .arguments = std::move(arguments)};
}

// A service that reads markup in the body would take "<" and "&" in a message (an app's name, a
// path) for markup: there they travel as entities, everywhere else as they are.
std::string bodyFor(const std::string& text, bool readsMarkup) {
    if (!readsMarkup) {
        return text;
    }
    std::string escaped;
    for (const char character : text) {
        switch (character) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += character;
        }
    }
    return escaped;
}

bool offersMarkup(const DBusReply& reply) {
    const DBusArray* capabilities =
        reply.values.empty() ? nullptr : std::get_if<DBusArray>(&reply.values.front());
    return capabilities != nullptr && std::ranges::any_of(capabilities->elements, [](const DBusValue& value) {
               const std::string* name = std::get_if<std::string>(&value);
               return name != nullptr && *name == "body-markup";
           });
}

} // namespace

DBusNotifications::DBusNotifications(std::shared_ptr<DBusConnection> session, Executor& mainLoop,
                                     std::string appName, std::string desktopEntry)
    : session_(std::move(session))
    , mainLoop_(mainLoop)
    , appName_(std::move(appName))
    , desktopEntry_(std::move(desktopEntry)) {}

void DBusNotifications::notify(const std::string& summary, const std::string& body) {
    if (state_->readsMarkup.has_value()) {
        return send(summary, body);
    }
    // The service's capabilities are asked once, before the first notification.
    pending_ = session_->callAsync(
        onService("GetCapabilities"), notificationCallTimeout, mainLoop_,
        [this, alive = std::weak_ptr(state_), summary, body](std::expected<DBusReply, DBusError> reply) {
            if (const auto state = alive.lock()) {
                state->readsMarkup = reply && offersMarkup(*reply);
                send(summary, body);
            }
        });
}

void DBusNotifications::send(const std::string& summary, const std::string& body) {
    const DBusCall call = onService(
        "Notify", {appName_, state_->shown, desktopEntry_, summary, bodyFor(body, *state_->readsMarkup),
                   DBusArray{"s", {}}, DBusDictionary{{"desktop-entry", desktopEntry_}}, serviceTimeout});
    pending_ = session_->callAsync(
        call, notificationCallTimeout, mainLoop_,
        [alive = std::weak_ptr(state_)](std::expected<DBusReply, DBusError> reply) {
            if (!reply) {
                logger(LogCategory::desktop)
                    .warn("the desktop showed no notification: {}", reply.error().message);
                return;
            }
            const auto state = alive.lock();
            const std::uint32_t* id = state && !reply->values.empty()
                                          ? std::get_if<std::uint32_t>(&reply->values.front())
                                          : nullptr;
            if (id) {
                state->shown = *id;
            }
        });
}

} // namespace kestrune
