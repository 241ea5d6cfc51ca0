/*
 * Runs each colour pick as a numbered entry in picks_, from the call to the portal until one
 * answer is delivered. sample() registers the entry, then subscribes and calls the portal away
 * from the main loop; the outcome returns to the main loop, where the subscriptions and a deadline
 * are stored in the entry. A response, a failed call and the deadline all end in finish(), which
 * removes the entry first, so whichever comes first wins and the others find nothing. Callbacks
 * hold a weak pointer to self_ and the pick's number, so they do nothing once the sampler is gone.
 */
#include "VeskEngine/System/PortalColorSampler.hpp"

#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/Executors/OffMainThread.hpp"

#include <algorithm>
#include <vector>

namespace kestrune {

namespace {

// The fixed object the portal answers at; requestPath() also builds on it, as request objects live
// below this path.
constexpr std::string_view portalPath = "/org/freedesktop/portal/desktop";
constexpr std::string_view screenshotInterface = "org.freedesktop.portal.Screenshot";
constexpr std::string_view requestInterface = "org.freedesktop.portal.Request";

enum class Response : std::uint32_t { success = 0, cancelled = 1 };

// An absent service or method means the desktop cannot pick colours at all, which reads
// differently to the user from a portal that was there and failed. Other errors keep their D-Bus
// name.
SystemCommandError failureOf(const DBusError& error) {
    if (error.isAbsent()) {
        return SystemCommandError::unsupportedOnThisMac();
    }
    return SystemCommandError::systemRefused(error.name);
}

// Response(u code, a{sv} results), the colour as three doubles under "color".
SystemResult<std::optional<SampledColor>> pickedFrom(const std::vector<DBusValue>& arguments) {
    // The arguments come from another process, so their number and types are checked before use; a
    // missing or mistyped code is a refusal.
    const auto* code = arguments.empty() ? nullptr : std::get_if<std::uint32_t>(&arguments[0]);
    if (!code) {
        return std::unexpected(SystemCommandError::systemRefused("PickColor"));
    }
    // No colour and no error is how a cancelled pick is told to the caller.
    if (*code == std::uint32_t(Response::cancelled)) {
        return std::nullopt;
    }
    if (*code != std::uint32_t(Response::success)) {
        // The code is added to the message: a response of 2 gives "PickColor 2".
        return std::unexpected(SystemCommandError::systemRefused("PickColor " + std::to_string(*code)));
    }
    const auto* results = arguments.size() > 1 ? std::get_if<DBusDictionary>(&arguments[1]) : nullptr;
    // The default iterator stands in when there is no dictionary; the test of results below keeps
    // it from being compared.
    const auto color = results ? results->find("color") : DBusDictionary::const_iterator();
    const auto* channels =
        results && color != results->end() ? std::get_if<DBusStruct>(&color->second) : nullptr;
    if (!channels || channels->fields.size() != 3 ||
        !std::ranges::all_of(channels->fields,
                             [](const DBusValue& field) { return std::holds_alternative<double>(field); })) {
        // A successful response without three doubles under "color" yields no colour, so the
        // caller sees the same result as for a cancelled pick.
        return std::nullopt;
    }
    return SampledColor::fromComponents(std::get<double>(channels->fields[0]),
                                        std::get<double>(channels->fields[1]),
                                        std::get<double>(channels->fields[2]));
}

} // namespace

// Everything one pick owns. The handle is empty and no deadline runs until the portal's reply has
// reached the main loop. Dropping the subscriptions ends the listening, so they are kept here for
// as long as an answer is awaited.
struct PortalColorSampler::Pick {
    SampleDone done;
    // The request object's path, once the portal named it.
    std::string handle;
    std::vector<DBusSubscription> responses;
    TimerHandle deadline;
};

namespace {

// What the portal said to the call: the request it opened, listened to; or why it opened none.
struct Opened {
    std::string handle;
    std::vector<DBusSubscription> responses;
};

} // namespace

// For a unique name of ":1.42" and a token of "kestrune1" this gives
// "/org/freedesktop/portal/desktop/request/1_42/kestrune1". The path must match the portal's own
// naming, or the early subscription hears nothing.
std::string PortalColorSampler::requestPath(const std::string& uniqueName, const std::string& token) {
    std::string sender = uniqueName.starts_with(':') ? uniqueName.substr(1) : uniqueName;
    std::ranges::replace(sender, '.', '_');
    return std::string(portalPath) + "/request/" + sender + "/" + token;
}

PortalColorSampler::PortalColorSampler(std::shared_ptr<DBusConnection> sessionBus, Executor& mainLoop)
    : connection_(std::move(sessionBus))
    , mainLoop_(mainLoop) {}

PortalColorSampler::~PortalColorSampler() = default;

void PortalColorSampler::sample(SampleDone done) {
    // Numbers start at 1 and are not reused, so a late callback of an old pick cannot reach a
    // newer one. The number also makes the token, which keeps the request paths of simultaneous
    // picks apart.
    const std::uint64_t id = ++lastPick_;
    auto pick = std::make_shared<Pick>();
    pick->done = std::move(done);
    picks_.emplace(id, pick);
    const std::weak_ptr<PortalColorSampler*> self = self_;

    // Heard on the main loop, and only from the portal's owner at the request's path.
    auto respond = [self, id](const DBusSignal& signal) {
        // Locked on the main loop, where the sampler also lives, so it cannot be destroyed between
        // this check and the call.
        if (const auto alive = self.lock()) {
            (*alive)->finish(id, pickedFrom(signal.arguments));
        }
    };
    // The work uses its own share of the connection and touches no member of the sampler, which
    // may change or go away meanwhile.
    OffMainThread::run(
        mainLoop_,
        [connection = connection_, &mainLoop = mainLoop_, token = "kestrune" + std::to_string(id),
         respond]() -> std::expected<Opened, DBusError> {
            const auto listen = [&](const std::string& path) {
                return connection->subscribe(
                    {std::string(portalName), path, std::string(requestInterface), "Response"}, mainLoop,
                    respond);
            };
            // Listening before asking: the portal may answer as soon as it replied.
            const auto uniqueName = connection->uniqueName();
            if (!uniqueName) {
                return std::unexpected(uniqueName.error());
            }
            Opened opened{requestPath(*uniqueName, token), {}};
            auto expected = listen(opened.handle);
            if (!expected) {
                return std::unexpected(std::move(expected.error()));
            }
            opened.responses.push_back(std::move(*expected));
            // The token asks the portal to put its request at the path already listened to. The
            // timeout covers the reply that names the request, not the time the user takes to
            // choose.
            const auto reply = connection->call({std::string(portalName),
                                                 std::string(portalPath),
                                                 std::string(screenshotInterface),
                                                 "PickColor",
                                                 {std::string(), DBusDictionary{{"handle_token", token}}}},
                                                callTimeout);
            if (!reply) {
                return std::unexpected(reply.error());
            }
            const auto* handle =
                reply->values.empty() ? nullptr : std::get_if<DBusObjectPath>(&reply->values.front());
            if (!handle) {
                return std::unexpected(DBusError{"kestrune.Failed", "PickColor named no request"});
            }
            // Portals before the token was agreed on name a request of their own.
            if (handle->path != opened.handle) {
                opened.handle = handle->path;
                auto named = listen(opened.handle);
                if (!named) {
                    return std::unexpected(std::move(named.error()));
                }
                // The first subscription is kept beside this one. Should both hear a response,
                // finish() acts on the first alone.
                opened.responses.push_back(std::move(*named));
            }
            return opened;
        },
        [self, id](std::expected<Opened, DBusError> opened) {
            const auto alive = self.lock();
            if (!alive) {
                return;
            }
            PortalColorSampler& sampler = **alive;
            const auto pick = sampler.picks_.find(id);
            if (pick == sampler.picks_.end()) {
                // Returning here destroys the opened result and its subscriptions with it, so a
                // pick that was answered early leaves nothing listening.
                return; // answered, or given up on, already
            }
            if (!opened) {
                return sampler.finish(id, std::unexpected(failureOf(opened.error())));
            }
            // The handle is stored before the deadline starts, so giveUp() has a request to close.
            pick->second->handle = std::move(opened->handle);
            pick->second->responses = std::move(opened->responses);
            // The user's time starts once the picker is up.
            pick->second->deadline = sampler.mainLoop_.postAfter(longestPick, [self, id] {
                if (const auto alive = self.lock()) {
                    (*alive)->giveUp(id);
                }
            });
        });
}

void PortalColorSampler::finish(std::uint64_t id, SystemResult<std::optional<SampledColor>> result) {
    const auto found = picks_.find(id);
    if (found == picks_.end()) {
        return;
    }
    // This share keeps the pick alive after the erase, which destroys the map's own. The entry
    // goes before the callback runs, so the callback may start another pick and a second answer
    // finds none.
    const std::shared_ptr<Pick> pick = found->second;
    picks_.erase(found);
    // A pick that ends before its deadline was set has an empty timer handle here.
    pick->deadline.cancel();
    pick->responses.clear();
    pick->done(std::move(result));
}

void PortalColorSampler::giveUp(std::uint64_t id) {
    const auto found = picks_.find(id);
    if (found == picks_.end()) {
        return;
    }
    if (!found->second->handle.empty()) {
        // Closing is a courtesy to the user's screen: the pick ends below without waiting for it,
        // and its outcome is ignored. The handle is copied because the entry is gone by the time
        // the call runs.
        OffMainThread::run(
            mainLoop_,
            [connection = connection_, handle = found->second->handle] {
                return connection
                    ->call({std::string(portalName), handle, std::string(requestInterface), "Close"},
                           callTimeout)
                    .has_value();
            },
            [](bool) {});
    }
    finish(id, std::nullopt);
}

} // namespace kestrune
