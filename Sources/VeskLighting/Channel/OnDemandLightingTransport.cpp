/*
 * Opens the lighting channel when a call needs it, shares it between calls and closes it after an
 * idle time. State lives on the actor, while opening, channel calls and closing run on the worker
 * and post their results back. A call is counted, waits for the session, does its work and is then
 * counted out; the last one out starts the idle timer. The gate is held from before the opening
 * until the channel has been closed. The blocking methods at the end wrap the asynchronous ones.
 */
#include "VeskLighting/Channel/OnDemandLightingTransport.hpp"

#include "VeskLighting/Channel/BlockingCall.hpp"
#include "VeskLighting/Channel/LightingChannelGate.hpp"
#include "VeskLighting/Channel/LightingReceiver.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"

namespace kestrune {

namespace {

// Closes a session off the actor, then gives the gate back.
void closeAndRelease(Executor& worker, LightingSession session, std::shared_ptr<LightingChannelGate> gate,
                     std::move_only_function<void()> then = {}) {
    // The order matters: the gate is released only after the close has returned, so the next
    // holder does not meet a channel that is still open. The continuation runs last, on the
    // worker.
    worker.post([session = std::move(session), gate = std::move(gate), then = std::move(then)]() mutable {
        session.close();
        session.transport.reset();
        gate->release();
        if (then) {
            then();
        }
    });
}

} // namespace

OnDemandLightingTransport::OnDemandLightingTransport(Executor& actor, Executor& worker,
                                                     std::shared_ptr<LightingChannelGate> gate,
                                                     std::chrono::nanoseconds idleTime, Opener opener)
    : actor_(actor)
    , worker_(worker)
    , gate_(std::move(gate))
    , idleTime_(idleTime)
    , opener_(std::move(opener)) {}

std::shared_ptr<OnDemandLightingTransport>
OnDemandLightingTransport::create(Executor& actor, Executor& worker,
                                  std::shared_ptr<LightingChannelGate> gate,
                                  std::chrono::nanoseconds idleTime, Opener opener) {
    return std::shared_ptr<OnDemandLightingTransport>(
        new OnDemandLightingTransport(actor, worker, std::move(gate), idleTime, std::move(opener)));
}

OnDemandLightingTransport::Opener
OnDemandLightingTransport::receiverOpener(std::function<std::optional<DeviceIdentity>()> device,
                                          HIDChannelEnvironment environment) {
    return [device = std::move(device), environment]() -> std::expected<LightingSession, LightingFailure> {
        // The device is asked for at each opening, so a changed identity takes effect with the
        // next channel.
        const std::optional<DeviceIdentity> identity = device();
        if (!identity || identity->vendorID != LightingReceiver::vendorID ||
            identity->productID != LightingReceiver::productID) {
            return std::unexpected(LightingSessionError{});
        }
        auto channel = HIDLightingTransport::open(*identity, ReportIDFraming::included, environment);
        if (!channel) {
            return std::unexpected(std::move(channel.error()));
        }
        std::shared_ptr<HIDLightingTransport> opened = std::move(*channel);
        // The close function holds its own reference to the channel, so it stays usable whatever
        // happens to the transport pointer.
        return LightingSession{opened, [opened] { opened->close(); }};
    };
}

OnDemandLightingTransport::~OnDemandLightingTransport() {
    if (session_) {
        // The task owns the session and a reference to the gate, and needs nothing of the object
        // being destroyed.
        closeAndRelease(worker_, std::move(*session_), gate_);
    }
}

void OnDemandLightingTransport::startSend(HIDOutputReport report, Done<void> done) {
    actor_.post([weak = weak_from_this(), report = std::move(report), done = std::move(done)]() mutable {
        auto self = weak.lock();
        if (!self) {
            done(std::unexpected(LightingTransportError::Closed{}));
            return;
        }
        self->call<void>(
            [report = std::move(report)](LightingTransport& channel) { return channel.send(report); },
            std::move(done));
    });
}

void OnDemandLightingTransport::startNextReport(std::chrono::nanoseconds timeout,
                                                Done<std::optional<LightingReport>> done) {
    // The timeout starts to count only when the channel is asked. With no channel open, the wait
    // for the gate comes on top, so a 1 s timeout may be answered after more than 30 s.
    actor_.post([weak = weak_from_this(), timeout, done = std::move(done)]() mutable {
        auto self = weak.lock();
        if (!self) {
            done(std::unexpected(LightingTransportError::Closed{}));
            return;
        }
        self->call<std::optional<LightingReport>>(
            [timeout](LightingTransport& channel) { return channel.nextReport(timeout); }, std::move(done));
    });
}

void OnDemandLightingTransport::startDiscard(std::move_only_function<void()> done) {
    actor_.post([weak = weak_from_this(), done = std::move(done)]() mutable {
        auto self = weak.lock();
        if (!self) {
            done();
            return;
        }
        // Nothing is queued without a channel, and no channel is opened for this.
        if (!self->session_) {
            self->deliver(std::move(done));
            return;
        }
        // Counting the discard keeps an idle timer that is already running from closing the
        // channel, because the timer also checks that no call is in progress.
        ++self->calls_;
        self->worker_.post([weak, transport = self->session_->transport, &actor = self->actor_,
                            done = std::move(done)]() mutable {
            transport->discardPendingReports();
            actor.post([weak, done = std::move(done)]() mutable {
                if (auto self = weak.lock()) {
                    self->end();
                }
                done();
            });
        });
    });
}

void OnDemandLightingTransport::shutdown(std::move_only_function<void()> done) {
    actor_.post([weak = weak_from_this(), done = std::move(done)]() mutable {
        auto self = weak.lock();
        if (!self) {
            if (done) {
                done();
            }
            return;
        }
        // Voids an idle timer started earlier. Calls in progress are not waited for; they hold
        // their own reference to the transport.
        ++self->idleGeneration_;
        self->closeChannel(std::move(done));
    });
}

template <class T> void OnDemandLightingTransport::call(Work<T> work, Done<T> done) {
    // The call is counted before the session is there, so the opening time belongs to it. The new
    // generation makes an idle timer that is already running do nothing when it fires.
    ++calls_;
    ++idleGeneration_;
    sessionForThisCall([weak = weak_from_this(), work = std::move(work), done = std::move(done)](
                           std::expected<LightingSession, LightingFailure> session) mutable {
        auto self = weak.lock();
        if (!self) {
            // An opening error is passed on as it is; Closed stands for an opened session whose
            // owner is gone.
            done(std::unexpected(session ? LightingFailure(LightingTransportError::Closed{})
                                         : session.error()));
            return;
        }
        if (!session) {
            // The opening failed, so there is no channel to start an idle timer for, and lowering
            // the count is enough.
            --self->calls_;
            self->deliver([done = std::move(done), error = std::move(session.error())]() mutable {
                done(std::unexpected(std::move(error)));
            });
            return;
        }
        // The task takes its own reference to the transport, so the object outlives a close that
        // happens meanwhile.
        self->worker_.post([weak, transport = session->transport, &actor = self->actor_,
                            work = std::move(work), done = std::move(done)]() mutable {
            auto result = work(*transport);
            actor.post([weak, result = std::move(result), done = std::move(done)]() mutable {
                if (auto self = weak.lock()) {
                    self->finishCall<T>(std::move(result), std::move(done));
                } else {
                    // The owner went away during the work, but the caller still gets the real
                    // result.
                    done(std::move(result));
                }
            });
        });
    });
}

// Ends a call on the actor. With two calls running, a transport failure in the first finds the
// count at 2, so the channel stays open for the other; if that one fails too, it finds the count
// at 1 and closes the channel. Failures of another kind leave the channel open.
template <class T>
void OnDemandLightingTransport::finishCall(std::expected<T, LightingFailure> result, Done<T> done) {
    // A channel failure with nobody else on the channel: it is closed, and the gate released, before
    // the caller hears of it, so the next call starts on a fresh channel.
    if (!result && result.error().template is<LightingTransportError>() && calls_ == 1) {
        // The failed call stays counted until the close is done. A call that arrives meanwhile
        // finds no session, starts a new opening and waits at the gate for the release.
        closeChannel([weak = weak_from_this(), result = std::move(result), done = std::move(done)]() mutable {
            if (auto self = weak.lock()) {
                self->end();
            }
            done(std::move(result));
        });
        return;
    }
    end();
    deliver([done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
}

void OnDemandLightingTransport::sessionForThisCall(SessionWaiter waiter) {
    if (session_) {
        waiter(*session_);
        return;
    }
    // Calls that arrive during an opening join it: three calls on a closed channel cause one
    // opening and get three answers.
    joiners_.push_back(std::move(waiter));
    if (!opening_) {
        startOpening();
    }
}

void OnDemandLightingTransport::startOpening() {
    opening_ = true;
    // Nobody cancels the opening: a caller that gives up neither aborts it nor reaches the gate.
    gate_->acquire(LightingChannelGate::waitLimit,
                   [weak = weak_from_this(), gate = gate_, &actor = actor_, &worker = worker_,
                    opener = opener_](std::expected<void, LightingFailure> granted) mutable {
                       // A refusal means the gate was never held, so there is nothing to release.
                       if (!granted) {
                           actor.post([weak, error = std::move(granted.error())]() mutable {
                               if (auto self = weak.lock()) {
                                   self->finishOpening(std::unexpected(std::move(error)));
                               }
                           });
                           return;
                       }
                       // Grants arrive on the gate's executor, so the opening moves to the worker
                       // and does not hold up the queue there.
                       worker.post([weak, gate, &actor, &worker, opener = std::move(opener)] {
                           auto opened = opener();
                           if (!opened) {
                               // A failed opening gives the gate back here. After a successful one
                               // it stays held until the session is closed.
                               gate->release();
                           }
                           actor.post([weak, gate, &worker, opened = std::move(opened)]() mutable {
                               auto self = weak.lock();
                               if (self) {
                                   self->finishOpening(std::move(opened));
                               } else if (opened) {
                                   // The owner went away while the channel was opening, so nobody
                                   // else would close this session or release the gate.
                                   closeAndRelease(worker, std::move(*opened), gate);
                               }
                           });
                       });
                   });
}

void OnDemandLightingTransport::finishOpening(std::expected<LightingSession, LightingFailure> opened) {
    opening_ = false;
    if (opened) {
        session_ = *opened;
    }
    // The list is emptied before the waiters run, so each is answered once and later calls start a
    // list of their own. On failure they all get the same error.
    std::vector<SessionWaiter> joined = std::move(joiners_);
    joiners_.clear();
    for (SessionWaiter& waiter : joined) {
        waiter(opened);
    }
}

void OnDemandLightingTransport::end() {
    --calls_;
    if (calls_ != 0 || !session_) {
        return;
    }
    // Example: the last call ends and its timer remembers generation 7. A new call raises it to 8
    // and its end to 9, so the first timer sees 9 and does nothing, and the idle time counts from
    // the latest end.
    const std::uint64_t generation = ++idleGeneration_;
    actor_.postAfter(idleTime_, [weak = weak_from_this(), generation] {
        auto self = weak.lock();
        if (self && self->idleGeneration_ == generation && self->calls_ == 0) {
            self->closeChannel({});
        }
    });
}

void OnDemandLightingTransport::closeChannel(std::move_only_function<void()> then) {
    if (!session_) {
        if (then) {
            deliver(std::move(then));
        }
        return;
    }
    // The session is taken out before the close is posted, so no later call can be handed a
    // channel that is about to close.
    LightingSession session = std::move(*session_);
    session_.reset();
    // Only the actor is captured, not this object, which may be gone when the close finishes.
    closeAndRelease(worker_, std::move(session), gate_, [&actor = actor_, then = std::move(then)]() mutable {
        if (then) {
            actor.post(std::move(then));
        }
    });
}

void OnDemandLightingTransport::deliver(std::move_only_function<void()> answer) {
    // Posted, not called directly, so the current step finishes its changes to the state before
    // the caller's code runs.
    actor_.post(std::move(answer));
}

std::expected<void, LightingFailure> OnDemandLightingTransport::send(const HIDOutputReport& report) {
    // Blocks the calling thread until the answer comes, which includes waiting for the gate and
    // the opening if no channel is open.
    return waitForAnswer<std::expected<void, LightingFailure>>(
        [&](auto answer) { startSend(report, Done<void>(std::move(answer))); });
}

std::expected<std::optional<LightingReport>, LightingFailure>
OnDemandLightingTransport::nextReport(std::chrono::nanoseconds timeout) {
    return waitForAnswer<std::expected<std::optional<LightingReport>, LightingFailure>>([&](auto answer) {
        startNextReport(timeout, Done<std::optional<LightingReport>>(std::move(answer)));
    });
}

void OnDemandLightingTransport::discardPendingReports() {
    // The answer's value carries no meaning; it only signals that the discard is done.
    waitForAnswer<bool>(
        [&](auto answer) { startDiscard([answer = std::move(answer)]() mutable { answer(true); }); });
}

} // namespace kestrune
