#pragma once

// What the lights panel talks to: the keyboard's lighting block as a snapshot, and a panel request
// turned into the smallest change that the lighting controller writes as one. It never fails: every
// failure becomes the snapshot's status, with the best values it knows.
//
// An actor: `lastKnown` lives on its executor; the operations may be called from any thread and
// answer on the service's executor. While a request is written the failure relay counts a screen
// write, so the controller's own announcement of a failure does not also reach the lasting-failure
// notice: the panel shows it in the answer.

#include "Platform/Executors/Executor.hpp"
#include "VeskLighting/Failures/LightingFailure.hpp"
#include "VeskLighting/State/KeyboardLightsState.hpp"

#include <expected>
#include <functional>
#include <memory>

namespace kestrune {

class LEDSettingsBlock;
class LightingController;
class LightingDeviceTarget;
class LightsFailureRelay;
struct LightingReadout;
struct LightingWriteResult;

class LightsService : public std::enable_shared_from_this<LightsService> {
public:
    using Reply = std::move_only_function<void(KeyboardLightsState)>;

    // `executor` must outlive the service's work.
    static std::shared_ptr<LightsService> create(Executor& executor,
                                                 std::shared_ptr<LightingController> controller,
                                                 std::shared_ptr<const LightingDeviceTarget> target,
                                                 std::shared_ptr<LightsFailureRelay> relay);

    void snapshot(Reply reply);
    void apply(LightsSettings settings, Reply reply);

    // On the service's executor: the last snapshot read successfully.
    const KeyboardLightsState& lastKnown() const { return lastKnown_; }

private:
    template <class T> using Result = std::expected<T, LightingFailure>;
    using Step = std::move_only_function<void(LightsService&)>;

    LightsService(Executor& executor, std::shared_ptr<LightingController> controller,
                  std::shared_ptr<const LightingDeviceTarget> target,
                  std::shared_ptr<LightsFailureRelay> relay);

    void onExecutor(Step step);
    // Reads the block; `read` runs on the service's executor.
    void readState(std::move_only_function<void(LightsService&, Result<LightingReadout>)> read);

    void snapshotNow(Reply reply);
    void answerSnapshot(const Result<LightingReadout>& read, Reply reply);
    void applyRead(const LightsSettings& settings, const Result<LightingReadout>& read, Reply reply);
    void applyWritten(const Result<LightingWriteResult>& written, Reply reply);
    void applyFailed(const LightingFailure& failure, Reply reply);
    // A fresh reading when it succeeds, else `lastKnown`, with `status`.
    void currentValues(LightsStatus status, Reply reply);

    // Stores a connected snapshot of the block as `lastKnown`.
    Result<KeyboardLightsState> remember(const LEDSettingsBlock& block);
    KeyboardLightsState unavailableAnswer() const;

    Executor& executor_;
    std::shared_ptr<LightingController> controller_;
    std::shared_ptr<const LightingDeviceTarget> target_;
    std::shared_ptr<LightsFailureRelay> relay_;
    KeyboardLightsState lastKnown_ = KeyboardLightsState::unavailable();
};

} // namespace kestrune
