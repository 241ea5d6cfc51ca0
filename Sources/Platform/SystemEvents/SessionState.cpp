#include "Platform/SystemEvents/SessionState.hpp"

#include "Platform/DBus/DBusBuses.hpp"
#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/Logging/Log.hpp"

#include <chrono>
#include <optional>
#include <spdlog/spdlog.h>
#include <vector>

namespace kestrune {

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds sessionCallTimeout = 1000ms;
constexpr const char* login1 = "org.freedesktop.login1";
constexpr const char* login1Session = "org.freedesktop.login1.Session";
constexpr const char* propertiesInterface = "org.freedesktop.DBus.Properties";

struct ScreenSaverService {
    const char* name;
    const char* path;
};

constexpr ScreenSaverService screenSavers[] = {
    {"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver"},
    {"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver"},
};

// The one value a reply holds when it is of type `T`; null for an error, or any other answer.
template <class T> const T* onlyValue(const std::expected<DBusReply, DBusError>& reply) {
    if (!reply.has_value() || reply->values.size() != 1) {
        return nullptr;
    }
    return std::get_if<T>(&reply->values.front());
}

const bool* boolField(const DBusDictionary& fields, const std::string& name) {
    const auto found = fields.find(name);
    return found == fields.end() ? nullptr : std::get_if<bool>(&found->second);
}

} // namespace

struct DesktopSessionState::Sources {
    std::shared_ptr<DBusConnection> systemBus;
    std::shared_ptr<DBusConnection> sessionBus;
    // The signals followed and the questions still awaiting their answers.
    std::vector<DBusSubscription> subscriptions;
    // What each source says now; a source that is not there, or has not answered yet, says nothing.
    bool logindLocked = false;
    bool logindActive = true;
    bool screenSaverActive[std::size(screenSavers)] = {};
    bool anySource = false;
    // logind's GetSession and each screen saver's GetActive: a source may turn up until all answered.
    std::size_t unanswered = 1 + std::size(screenSavers);

    SessionState state() const {
        bool saverActive = false;
        for (const bool active : screenSaverActive) {
            saverActive = saverActive || active;
        }
        return {.isLocked = logindLocked || saverActive, .isActive = logindActive};
    }

    void applyLogindProperties(const DBusDictionary& fields) {
        if (const bool* locked = boolField(fields, "LockedHint")) {
            logindLocked = *locked;
        }
        if (const bool* active = boolField(fields, "Active")) {
            logindActive = *active;
        }
    }

    // Made before the questions asked after it reach the bus: what changes once they are answered
    // is heard.
    void subscribe(DBusConnection& bus, const DBusSignalMatch& match, Executor& mainLoop,
                   DBusConnection::SignalHandler handler) {
        subscriptions.push_back(bus.subscribeAsync(match, mainLoop, std::move(handler)));
    }

    void ask(DBusConnection& bus, const DBusCall& call, Executor& mainLoop,
             DBusConnection::ReplyHandler handler) {
        subscriptions.push_back(bus.callAsync(call, sessionCallTimeout, mainLoop, std::move(handler)));
    }

    void sourceQuestionAnswered() {
        if (--unanswered > 0 || anySource) {
            return;
        }
        logger(LogCategory::desktop)
            .warn("neither logind's session nor a screen saver answers: keys stay taken at a locked screen");
    }
};

// Nothing here waits for a bus or an answer: until one comes, the session counts as in front and
// unlocked, and each answer that says otherwise is reported as a signal would be.
DesktopSessionState::DesktopSessionState(Executor& mainLoop, const DBusBuses& buses)
    : sources_(std::make_unique<Sources>()) {
    Sources& sources = *sources_;
    sources.systemBus = buses.system;
    sources.sessionBus = buses.session;

    // Our own session, as logind knows it: the one of this process, else the user's graphical one.
    sources.ask(*sources.systemBus,
                {.service = login1,
                 .path = "/org/freedesktop/login1",
                 .interface = "org.freedesktop.login1.Manager",
                 .method = "GetSession",
                 .arguments = {std::string("auto")}},
                mainLoop, [this, &mainLoop](const std::expected<DBusReply, DBusError>& session) {
                    if (const auto* path = onlyValue<DBusObjectPath>(session)) {
                        sources_->anySource = true;
                        followLogindSession(mainLoop, path->path);
                    }
                    sources_->sourceQuestionAnswered();
                });

    for (std::size_t index = 0; index < std::size(screenSavers); ++index) {
        const ScreenSaverService& saver = screenSavers[index];
        sources.subscribe(
            *sources.sessionBus,
            {.sender = saver.name, .path = "", .interface = saver.name, .member = "ActiveChanged"}, mainLoop,
            [this, index](const DBusSignal& signal) {
                const bool* active =
                    signal.arguments.empty() ? nullptr : std::get_if<bool>(&signal.arguments[0]);
                if (active != nullptr) {
                    sources_->screenSaverActive[index] = *active;
                    changed();
                }
            });
        // A screen saver that is not running shows nothing, and starting one to ask it (a desktop's
        // stand-alone helper, on another desktop) would hold up the start; one that starts later
        // is heard through its signal.
        sources.ask(*sources.sessionBus,
                    {.service = saver.name,
                     .path = saver.path,
                     .interface = saver.name,
                     .method = "GetActive",
                     .startsService = false},
                    mainLoop, [this, index](const std::expected<DBusReply, DBusError>& active) {
                        if (const bool* value = onlyValue<bool>(active)) {
                            sources_->anySource = true;
                            sources_->screenSaverActive[index] = *value;
                            changed();
                        }
                        sources_->sourceQuestionAnswered();
                    });
    }
}

void DesktopSessionState::followLogindSession(Executor& mainLoop, const std::string& path) {
    Sources& sources = *sources_;
    // Signals only from logind itself: anyone else on the bus could send one of that name.
    sources.subscribe(
        *sources.systemBus,
        {.sender = login1, .path = path, .interface = propertiesInterface, .member = "PropertiesChanged"},
        mainLoop, [this](const DBusSignal& signal) {
            const std::string* interface =
                signal.arguments.size() >= 2 ? std::get_if<std::string>(&signal.arguments[0]) : nullptr;
            const auto* fields =
                signal.arguments.size() >= 2 ? std::get_if<DBusDictionary>(&signal.arguments[1]) : nullptr;
            if (interface != nullptr && *interface == login1Session && fields != nullptr) {
                sources_->applyLogindProperties(*fields);
                changed();
            }
        });
    for (const bool locking : {true, false}) {
        sources.subscribe(*sources.systemBus,
                          {.sender = login1,
                           .path = path,
                           .interface = login1Session,
                           .member = locking ? "Lock" : "Unlock"},
                          mainLoop, [this, locking](const DBusSignal&) {
                              sources_->logindLocked = locking;
                              changed();
                          });
    }
    // Asked once the signals are followed: a change after the answer is heard.
    sources.ask(*sources.systemBus,
                {.service = login1,
                 .path = path,
                 .interface = propertiesInterface,
                 .method = "GetAll",
                 .arguments = {std::string(login1Session)}},
                mainLoop, [this](const std::expected<DBusReply, DBusError>& properties) {
                    if (const auto* fields = onlyValue<DBusDictionary>(properties)) {
                        sources_->applyLogindProperties(*fields);
                        changed();
                    }
                });
}

DesktopSessionState::~DesktopSessionState() {
    // Unsubscribed before the connections go.
    sources_->subscriptions.clear();
}

SessionState DesktopSessionState::current() const {
    return sources_->state();
}

void DesktopSessionState::changed() {
    const SessionState now = sources_->state();
    if (now == reported_) {
        return;
    }
    reported_ = now;
    if (handler_) {
        handler_(now);
    }
}

} // namespace kestrune
