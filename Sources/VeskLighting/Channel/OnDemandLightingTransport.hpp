#pragma once

// The transport the lighting bridge hands its client: it opens a channel to the receiver under the
// channel gate when a call needs one, keeps it while calls follow each other closely, and closes
// it and releases the gate an idle time after the last call. A burst of packets so uses one
// channel and one turn of the gate, and a battery reading can take its turn between two lighting
// operations.
//
// An actor: its state lives on the actor executor. Opening, closing and every call on the open
// channel run on the worker executor, never on the actor. The `start…` calls are the event-driven
// core (answers arrive on the actor executor); the `LightingTransport` calls wait for them on the
// calling thread, which must be neither of the two executors.

#include "Platform/Executors/Executor.hpp"
#include "VeskLighting/Channel/HIDLightingTransport.hpp"
#include "VeskLighting/Channel/LightingSession.hpp"
#include "VeskLighting/Channel/LightingTransport.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kestrune {

class LightingChannelGate;
struct DeviceIdentity;

class OnDemandLightingTransport final : public LightingTransport,
                                        public std::enable_shared_from_this<OnDemandLightingTransport> {
public:
    static constexpr std::chrono::milliseconds defaultIdleTime{250};

    using Opener = std::function<std::expected<LightingSession, LightingFailure>()>;
    template <class T> using Done = std::move_only_function<void(std::expected<T, LightingFailure>)>;

    // Both executors and the gate's must outlive the transport's work.
    static std::shared_ptr<OnDemandLightingTransport> create(Executor& actor, Executor& worker,
                                                             std::shared_ptr<LightingChannelGate> gate,
                                                             std::chrono::nanoseconds idleTime,
                                                             Opener opener);

    // Opens the receiver's channel for the configured keyboard that `device` names (called from the
    // worker); any other keyboard, or none, is refused with `LightingSessionError`.
    static Opener receiverOpener(std::function<std::optional<DeviceIdentity>()> device,
                                 HIDChannelEnvironment environment = HIDChannelEnvironment::live());

    // A channel still open is closed and the gate released, so that the channel is not held for
    // good by a transport nobody uses any more.
    ~OnDemandLightingTransport() override;

    void startSend(HIDOutputReport report, Done<void> done);
    void startNextReport(std::chrono::nanoseconds timeout, Done<std::optional<LightingReport>> done);
    void startDiscard(std::move_only_function<void()> done);
    // Closes an open channel now and releases the gate; the next call opens a new one.
    void shutdown(std::move_only_function<void()> done = {});

    std::expected<void, LightingFailure> send(const HIDOutputReport& report) override;
    std::expected<std::optional<LightingReport>, LightingFailure>
    nextReport(std::chrono::nanoseconds timeout) override;
    void discardPendingReports() override;

    // On the actor executor.
    bool hasOpenChannel() const { return session_.has_value(); }
    bool isOpening() const { return opening_; }
    int callsInProgress() const { return calls_; }

private:
    using SessionWaiter = std::move_only_function<void(std::expected<LightingSession, LightingFailure>)>;
    template <class T>
    using Work = std::move_only_function<std::expected<T, LightingFailure>(LightingTransport&)>;

    OnDemandLightingTransport(Executor& actor, Executor& worker, std::shared_ptr<LightingChannelGate> gate,
                              std::chrono::nanoseconds idleTime, Opener opener);

    template <class T> void call(Work<T> work, Done<T> done);
    template <class T> void finishCall(std::expected<T, LightingFailure> result, Done<T> done);
    void sessionForThisCall(SessionWaiter waiter);
    void startOpening();
    void finishOpening(std::expected<LightingSession, LightingFailure> opened);
    void end();
    void closeChannel(std::move_only_function<void()> then);
    // Answers reach the caller in a task of their own, which holds no reference to the transport:
    // a caller that lets the transport go on hearing an answer so destroys it there and then, on
    // its own side, and never later inside a task of ours while the caller goes on to stop the
    // executors the destructor still needs.
    void deliver(std::move_only_function<void()> answer);

    Executor& actor_;
    Executor& worker_;
    std::shared_ptr<LightingChannelGate> gate_;
    std::chrono::nanoseconds idleTime_;
    Opener opener_;
    std::optional<LightingSession> session_;
    bool opening_ = false;
    std::vector<SessionWaiter> joiners_;
    int calls_ = 0;
    std::uint64_t idleGeneration_ = 0;
};

} // namespace kestrune
