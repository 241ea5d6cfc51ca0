#include "Platform/DBus/DesktopBridge.hpp"

#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/Executors/SerialExecutor.hpp"
#include "Platform/Logging/Log.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <future>
#include <glib.h>
#include <limits>
#include <map>
#include <mutex>
#include <spdlog/spdlog.h>

namespace kestrune {

namespace embedded {
extern const std::string_view desktopBridgeInterface;
}

namespace {

constexpr std::string_view noAddOn = "no-add-on";
// The kind of the indicator's requests, whose answers say whether it shows.
constexpr std::string_view indicatorKind = "indicator";
constexpr auto busPatience = std::chrono::seconds(2);

using Outcome = std::expected<DBusDictionary, std::string>;

const DBusDictionary* dictionaryArgument(const DBusMethodCall& call) {
    return call.arguments.empty() ? nullptr : std::get_if<DBusDictionary>(&call.arguments.front());
}

} // namespace

std::optional<BridgeWindow> DesktopBridge::windowIn(const DBusDictionary& report) {
    if (report.empty()) {
        return std::nullopt;
    }
    BridgeWindow window;
    window.appId = textIn(report, "appId").value_or("");
    constexpr std::string_view suffix = ".desktop";
    if (window.appId.ends_with(suffix)) {
        window.appId.resize(window.appId.size() - suffix.size());
    }
    window.resourceClass = textIn(report, "resourceClass").value_or("");
    window.resourceName = textIn(report, "resourceName").value_or("");
    const double pid = numberIn(report, "pid").value_or(0);
    window.pid = pid > 0 && pid < 4194305 ? std::int32_t(pid) : 0;
    return window;
}

std::optional<BridgeAnswer> DesktopBridge::answerIn(const DBusDictionary& answer) {
    // Serials are handed out as unsigned 32-bit numbers; whatever number type the add-on's script
    // bridge sends one back as, anything else names no command (and converting it would be undefined).
    const std::optional<double> serial = numberIn(answer, "serial");
    if (!serial || *serial < 0 || *serial > double(UINT32_MAX) || *serial != std::floor(*serial)) {
        return std::nullopt;
    }
    if (const auto error = textIn(answer, "error")) {
        return BridgeAnswer{std::uint32_t(*serial), std::unexpected(*error)};
    }
    DBusDictionary results = answer;
    results.erase("serial");
    return BridgeAnswer{std::uint32_t(*serial), std::move(results)};
}

std::string bridgeTextOf(const std::string& bytes) {
    gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
    std::string text(encoded);
    g_free(encoded);
    return text;
}

std::string bytesOfBridgeText(const std::string& text) {
    gsize size = 0;
    guchar* decoded = g_base64_decode(text.c_str(), &size);
    std::string bytes(reinterpret_cast<const char*>(decoded), size);
    g_free(decoded);
    return bytes;
}

std::optional<double> numberIn(const DBusDictionary& dictionary, const std::string& key) {
    const auto found = dictionary.find(key);
    if (found == dictionary.end()) {
        return std::nullopt;
    }
    return std::visit(
        [](const auto& value) -> std::optional<double> {
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_arithmetic_v<Value> && !std::is_same_v<Value, bool>) {
                return std::isfinite(double(value)) ? std::optional(double(value)) : std::nullopt;
            } else {
                return std::nullopt;
            }
        },
        static_cast<const DBusValueBase&>(found->second));
}

std::optional<std::string> textIn(const DBusDictionary& dictionary, const std::string& key) {
    const auto found = dictionary.find(key);
    if (found == dictionary.end()) {
        return std::nullopt;
    }
    const auto* text = std::get_if<std::string>(&found->second);
    return text ? std::optional(*text) : std::nullopt;
}

struct DesktopBridge::State {
    // A command waiting for the add-on's next poll; one that nobody waits for has a kind.
    struct Pending {
        std::uint32_t serial = 0;
        DBusDictionary request;
        std::string kind;
    };

    explicit State(Options given)
        : options(std::move(given))
        , connection(*options.bus) {}

    ~State() {
        // No call is taken once these end; then the actor stops, dropping (and so failing) a held poll.
        object.cancel();
        name.cancel();
        actor.shutDown();
    }

    // Runs on the actor.
    void handle(const DBusMethodCall& call, DBusInvocation answer) {
        if (!isFromCompositor(call.sender)) {
            answer.fail("org.freedesktop.DBus.Error.AccessDenied",
                        "only the compositor's own add-on may use the desktop bridge");
            return;
        }
        const DBusDictionary* payload = dictionaryArgument(call);
        if (call.member == "ActiveWindowChanged" && payload) {
            report(windowIn(*payload));
            answer.reply();
        } else if (call.member == "ClipboardChanged") {
            ++clipboardChanges;
            answer.reply();
        } else if (call.member == "Started") {
            // A poll still held is the add-on's before it started again, which hears no answer.
            if (waiting) {
                letGo({DBusDictionary{}});
            }
            if (indicator) {
                deliver(*indicator, indicatorKind);
            }
            answer.reply();
        } else if (call.member == "IndicatorActivated" && !call.arguments.empty() &&
                   std::holds_alternative<std::string>(call.arguments.front())) {
            tellIndicator(
                [item = std::get<std::string>(call.arguments.front())](const IndicatorObserver& observer) {
                    if (observer.chosen) {
                        observer.chosen(item);
                    }
                });
            answer.reply();
        } else if (call.member == "NextRequest") {
            hold(std::move(answer));
        } else if (call.member == "Answer" && payload) {
            settle(*payload);
            answer.reply();
        }
    }

    // The compositor's connection, asked of the bus again whenever a caller is not the one known.
    bool isFromCompositor(const std::string& sender) {
        if (!compositorOwner.empty() && sender == compositorOwner) {
            return true;
        }
        const auto owner = connection.call({"org.freedesktop.DBus",
                                            "/org/freedesktop/DBus",
                                            "org.freedesktop.DBus",
                                            "GetNameOwner",
                                            {options.compositorName}},
                                           busPatience);
        const std::string* unique =
            owner && !owner->values.empty() ? std::get_if<std::string>(&owner->values.front()) : nullptr;
        compositorOwner = unique ? *unique : "";
        return !compositorOwner.empty() && sender == compositorOwner;
    }

    void report(std::optional<BridgeWindow> window) {
        // Posted under the lock: once observing stopped, the executor may be gone.
        const std::lock_guard lock(mutex);
        active = window;
        if (observerExecutor) {
            observerExecutor->post([weak = weakSelf, window = std::move(window)] {
                const auto self = weak.lock();
                if (!self) {
                    return;
                }
                Observer observer;
                {
                    const std::lock_guard lock(self->mutex);
                    observer = self->observer;
                }
                if (observer) {
                    observer(window);
                }
            });
        }
    }

    // Runs `tell` with the indicator's observer on its executor.
    void tellIndicator(std::function<void(const IndicatorObserver&)> tell) {
        const std::lock_guard lock(mutex);
        if (!indicatorExecutor) {
            return;
        }
        indicatorExecutor->post([weak = weakSelf, tell = std::move(tell)] {
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            IndicatorObserver observer;
            {
                const std::lock_guard lock(self->mutex);
                observer = self->indicatorObserver;
            }
            tell(observer);
        });
    }

    void tellShown(bool shown) {
        tellIndicator([shown](const IndicatorObserver& observer) {
            if (observer.shown) {
                observer.shown(shown);
            }
        });
    }

    // Runs on the actor. A request whose answer nobody waits for: only the newest of its kind
    // waits for the next poll, since each says all of what the add-on shows of that kind.
    void deliver(DBusDictionary request, std::string_view kind) {
        std::erase_if(queue, [&](const Pending& pending) { return pending.kind == kind; });
        const std::uint32_t serial = nextSerial++;
        request.insert_or_assign("serial", serial);
        if (kind == indicatorKind) {
            indicatorSerial = indicator ? serial : 0;
        }
        queue.push_back({serial, std::move(request), std::string(kind)});
        if (waiting) {
            return handOut();
        }
        // An add-on that does not come back for it has stopped polling, or has not started yet:
        // it asks again for the indicator when it starts.
        actor.postAfter(options.repollTime, [this, serial] {
            if (std::erase_if(queue, [&](const Pending& queued) { return queued.serial == serial; }) > 0 &&
                serial == indicatorSerial) {
                tellShown(false);
            }
        });
    }

    void hold(DBusInvocation poll) {
        // One poll at a time: an earlier one (of an add-on that started again) is let go empty.
        if (waiting) {
            letGo({DBusDictionary{}});
        }
        waiting = std::move(poll);
        holdingPoll = true;
        ++holdGeneration;
        if (!queue.empty()) {
            return handOut();
        }
        actor.postAfter(options.longestHold, [this, generation = holdGeneration] {
            if (waiting && generation == holdGeneration) {
                letGo({DBusDictionary{}});
            }
        });
    }

    void letGo(const DBusDictionary& answer) {
        waiting->reply({answer});
        waiting.reset();
        holdingPoll = false;
        lastSeen = SteadyClock::now().time_since_epoch().count();
    }

    // Holding a poll, or about to ask again after one was answered or after it answered a command.
    bool isPolling() const {
        const SteadyClock::time_point seenAt{SteadyClock::duration(lastSeen.load())};
        return holdingPoll || (lastSeen != neverSeen && SteadyClock::now() - seenAt < options.repollTime);
    }

    void enqueue(Pending pending, std::shared_ptr<std::promise<Outcome>> outcome) {
        const std::uint32_t serial = pending.serial;
        outstanding.emplace(serial, std::move(outcome));
        queue.push_back(std::move(pending));
        if (waiting) {
            return handOut();
        }
        // An add-on that does not come back for it has stopped polling.
        actor.postAfter(options.repollTime, [this, serial] {
            if (std::ranges::any_of(queue, [&](const Pending& queued) { return queued.serial == serial; })) {
                fail(serial, std::string(noAddOn));
            }
        });
    }

    void handOut() {
        const Pending pending = std::move(queue.front());
        queue.pop_front();
        letGo(pending.request);
        // An add-on answers at once what it asks for next; a poll that hears nothing of this one
        // was an add-on's that has gone.
        if (!pending.kind.empty() && pending.serial == indicatorSerial) {
            actor.postAfter(options.repollTime, [this, serial = pending.serial] {
                if (serial == indicatorSerial && indicatorAnswered != serial) {
                    tellShown(false);
                }
            });
        }
    }

    void fail(std::uint32_t serial, std::string reason) {
        if (const auto found = outstanding.find(serial); found != outstanding.end()) {
            found->second->set_value(std::unexpected(std::move(reason)));
        }
        forget(serial);
    }

    void settle(const DBusDictionary& payload) {
        lastSeen = SteadyClock::now().time_since_epoch().count();
        std::optional<BridgeAnswer> answer = answerIn(payload);
        if (answer && indicatorSerial != 0 && answer->serial == indicatorSerial) {
            indicatorAnswered = indicatorSerial;
            tellShown(answer->outcome.has_value());
        }
        const auto found = answer ? outstanding.find(answer->serial) : outstanding.end();
        if (found == outstanding.end()) {
            return;
        }
        found->second->set_value(std::move(answer->outcome));
        outstanding.erase(found);
    }

    void forget(std::uint32_t serial) {
        outstanding.erase(serial);
        std::erase_if(queue, [&](const Pending& pending) { return pending.serial == serial; });
    }

    const Options options;
    DBusConnection& connection;
    std::weak_ptr<State> weakSelf;

    mutable std::mutex mutex;
    bool serving = false;
    std::optional<BridgeWindow> active;
    Executor* observerExecutor = nullptr;
    Observer observer;
    Executor* indicatorExecutor = nullptr;
    IndicatorObserver indicatorObserver;

    using SteadyClock = std::chrono::steady_clock;
    static constexpr SteadyClock::rep neverSeen = std::numeric_limits<SteadyClock::rep>::min();
    std::atomic<bool> holdingPoll = false;
    std::atomic<SteadyClock::rep> lastSeen = neverSeen;
    std::atomic<std::uint32_t> nextSerial = 1;
    std::atomic<std::uint64_t> clipboardChanges = 0;
    // The actor's own.
    std::string compositorOwner;
    std::optional<DBusInvocation> waiting;
    std::uint64_t holdGeneration = 0;
    std::deque<Pending> queue;
    // The show-indicator request in force, handed out again whenever the add-on starts.
    std::optional<DBusDictionary> indicator;
    // The serial of its latest handing out; 0 while none is in force.
    std::uint32_t indicatorSerial = 0;
    std::uint32_t indicatorAnswered = 0;
    std::map<std::uint32_t, std::shared_ptr<std::promise<Outcome>>> outstanding;

    SerialExecutor actor;
    DBusSubscription name;
    DBusSubscription object;
};

std::string_view DesktopBridge::introspection() {
    return embedded::desktopBridgeInterface;
}

std::shared_ptr<DesktopBridge> DesktopBridge::forSession(const DesktopSession& session,
                                                         std::shared_ptr<DBusConnection> sessionBus) {
    switch (session.kind) {
    case DesktopKind::plasma:
        return std::make_shared<DesktopBridge>(Options{std::move(sessionBus), "org.kde.KWin"});
    case DesktopKind::gnome:
        return std::make_shared<DesktopBridge>(Options{std::move(sessionBus), "org.gnome.Shell"});
    case DesktopKind::none:
    case DesktopKind::x11:
    case DesktopKind::wlroots:
        break;
    }
    return nullptr;
}

DesktopBridge::DesktopBridge(Options options)
    : state_(std::make_shared<State>(std::move(options))) {
    state_->weakSelf = state_;
}

DesktopBridge::~DesktopBridge() = default;

std::expected<void, DBusError> DesktopBridge::start() {
    State& state = *state_;
    const std::lock_guard lock(state.mutex);
    if (state.serving) {
        return {};
    }
    // The object first: an add-on that sees the name appear finds it served.
    auto object =
        state.connection.exportObject(std::string(objectPath), std::string(introspection()), state.actor,
                                      [&state](const DBusMethodCall& call, DBusInvocation answer) {
                                          state.handle(call, std::move(answer));
                                      });
    if (!object) {
        return std::unexpected(std::move(object.error()));
    }
    auto name = state.connection.ownName(std::string(busName));
    if (!name) {
        logger(LogCategory::desktop)
            .warn("the desktop bridge cannot take its bus name: {}", name.error().message);
        return std::unexpected(std::move(name.error()));
    }
    state.object = std::move(*object);
    state.name = std::move(*name);
    state.serving = true;
    return {};
}

std::optional<BridgeWindow> DesktopBridge::activeWindow() const {
    const std::lock_guard lock(state_->mutex);
    return state_->active;
}

void DesktopBridge::observe(Executor& executor, Observer observer) {
    const std::lock_guard lock(state_->mutex);
    state_->observerExecutor = &executor;
    state_->observer = std::move(observer);
}

void DesktopBridge::stopObserving() {
    const std::lock_guard lock(state_->mutex);
    state_->observerExecutor = nullptr;
    state_->observer = nullptr;
}

void DesktopBridge::showIndicator(const std::string& icon, const std::string& label,
                                  const std::vector<IndicatorItem>& items) {
    DBusArray ids{"s", {}};
    DBusArray labels{"s", {}};
    for (const IndicatorItem& item : items) {
        ids.elements.emplace_back(item.id);
        labels.elements.emplace_back(item.label);
    }
    DBusDictionary request{{"command", std::string("show-indicator")},
                           {"icon", bridgeTextOf(icon)},
                           {"label", label},
                           {"items", std::move(ids)},
                           {"labels", std::move(labels)}};
    state_->actor.post([&state = *state_, request = std::move(request)] {
        state.indicator = request;
        state.deliver(request, indicatorKind);
    });
}

void DesktopBridge::hideIndicator() {
    state_->actor.post([&state = *state_] {
        if (state.indicator) {
            state.indicator.reset();
            state.deliver({{"command", std::string("hide-indicator")}}, indicatorKind);
        }
    });
}

void DesktopBridge::observeIndicator(Executor& executor, IndicatorObserver observer) {
    const std::lock_guard lock(state_->mutex);
    state_->indicatorExecutor = &executor;
    state_->indicatorObserver = std::move(observer);
}

void DesktopBridge::stopObservingIndicator() {
    const std::lock_guard lock(state_->mutex);
    state_->indicatorExecutor = nullptr;
    state_->indicatorObserver = {};
}

std::uint64_t DesktopBridge::clipboardChanges() const {
    return state_->clipboardChanges;
}

void DesktopBridge::send(const std::string& command, DBusDictionary arguments, const std::string& kind) {
    arguments.insert_or_assign("command", command);
    state_->actor.post([&state = *state_, arguments = std::move(arguments), kind]() mutable {
        state.deliver(std::move(arguments), kind);
    });
}

std::expected<DBusDictionary, std::string> DesktopBridge::request(const std::string& command,
                                                                  DBusDictionary arguments,
                                                                  std::chrono::milliseconds patience) {
    State& state = *state_;
    if (!state.isPolling()) {
        return std::unexpected(std::string(noAddOn));
    }
    const std::uint32_t serial = state.nextSerial++;
    arguments.insert_or_assign("serial", serial);
    arguments.insert_or_assign("command", command);
    auto outcome = std::make_shared<std::promise<Outcome>>();
    std::future<Outcome> answered = outcome->get_future();
    state.actor.post([&state, pending = State::Pending{serial, std::move(arguments), {}}, outcome]() mutable {
        state.enqueue(std::move(pending), std::move(outcome));
    });
    if (answered.wait_for(patience) != std::future_status::ready) {
        state.actor.post([&state, serial] { state.forget(serial); });
        return std::unexpected(std::string(noAddOn));
    }
    return answered.get();
}

} // namespace kestrune
