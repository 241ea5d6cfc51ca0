/*
 * Replaces real lighting operations in tests of the code that calls them. A test fills the answer
 * queues beforehand; an operation first notes its name and time in `calls` and then takes the
 * oldest answer from its queue, or a default when the queue is empty. Because the operations are
 * const, the queues and records they change are mutable. Nothing is locked, so calls and checks
 * must not run in parallel.
 */
#pragma once

// Lighting operations that answer from a script and note every call with the controller's time.
// Unscripted writes succeed and send something; unscripted reads answer a plain block, table or
// battery. Used on the test's thread only.

#include "LightingTestValues.hpp"
#include "VeskLighting/Block/PendingLightingChanges.hpp"
#include "VeskLighting/Control/LightingControllerClock.hpp"
#include "VeskLighting/Control/LightingOperations.hpp"

#include <chrono>
#include <deque>
#include <string>
#include <variant>
#include <vector>

namespace kestrune::testing {

class ScriptedLightingOperations final : public LightingOperations {
public:
    // `at` is the controller clock's time when the call arrived, so tests can check delays as well
    // as order.
    struct Call {
        std::string name;
        LightingControllerClock::Duration at;
        // What a block write or a paint carried.
        std::variant<std::monostate, PendingLightingChanges, std::map<KeyLED, LEDColor>> carried{};
    };

    // Only a reference to the clock is kept, so the clock must outlive this object.
    explicit ScriptedLightingOperations(const LightingControllerClock& clock)
        : clock_(clock) {}

    // Each call uses up one answer from the front; a queue that runs dry falls back to the default
    // and does not fail.
    mutable std::deque<Result<LightingWriteResult>> applyAnswers;
    mutable std::deque<Result<KeyPaintResult>> paintAnswers;
    mutable std::deque<Result<KeyResetResult>> resetAnswers;
    mutable std::deque<Result<BatteryStatus>> batteryAnswers;
    mutable std::deque<Result<LightingReadout>> readAnswers;

    mutable std::vector<Call> calls;
    // Counted apart from `calls`, so retiring does not appear in `names()`.
    mutable int retired = 0;

    // A block write that sent a changed block, and one that found nothing to send.
    static LightingWriteResult sentBlock() {
        // The block before and the block sent differ in byte 56, and the filled `sent` part marks
        // the write as made.
        return LightingWriteResult{blockWith(), blockWith({{56, 3}}), {1}, std::nullopt, std::nullopt, false};
    }
    static LightingWriteResult nothingSent() {
        return LightingWriteResult{blockWith(), std::nullopt, {}, std::nullopt, std::nullopt, false};
    }
    static KeyColorTable blankTable() {
        return KeyColorTable::make(std::vector<std::uint8_t>(KeyColorTable::length, 0)).value();
    }
    // The table before and the table sent are equal even when `sent` is true: the write counts as
    // made, but no LED shows as changed.
    static KeyTableWrite tableWrite(bool sent) {
        const KeyColorTable table = blankTable();
        return KeyTableWrite{
            table, sent ? std::optional(table) : std::nullopt, {}, std::nullopt, std::nullopt};
    }
    // The flag goes to both halves, so a paint either sent table and mode or sent neither.
    static KeyPaintResult paintResult(bool sent = true) {
        return KeyPaintResult{tableWrite(sent), sent ? sentBlock() : nothingSent(), std::nullopt,
                              std::nullopt};
    }
    static KeyResetResult resetResult() { return KeyResetResult{sentBlock(), tableWrite(true)}; }

    std::vector<std::string> names() const {
        std::vector<std::string> names;
        for (const auto& call : calls) {
            names.push_back(call.name);
        }
        return names;
    }

    Result<LightingWriteResult> apply(const PendingLightingChanges& changes) const override {
        // Noted before the answer is chosen, so a call that is scripted to fail is recorded too.
        calls.push_back({"apply", clock_.now(), changes});
        return next(applyAnswers, sentBlock());
    }
    // Only the colours are recorded. The policy for the other keys and the brightness are ignored,
    // so a test cannot check them here.
    Result<KeyPaintResult> paintKeys(const std::map<KeyLED, LEDColor>& colors, OtherKeysPolicy,
                                     std::optional<Brightness>) const override {
        calls.push_back({"paintKeys", clock_.now(), colors});
        return next(paintAnswers, paintResult());
    }
    Result<KeyResetResult> resetKeyColors() const override {
        calls.push_back({"resetKeyColors", clock_.now()});
        return next(resetAnswers, resetResult());
    }
    Result<LightingReadout> readLighting() const override {
        calls.push_back({"readLighting", clock_.now()});
        return next(readAnswers,
                    LightingReadout{std::nullopt, blockWith(),
                                    decodeLightingState(blockWith(), std::nullopt).value(), std::nullopt});
    }
    // Has no queue: the answer is a blank table on every call, though the call is still noted.
    Result<KeyColorTable> readKeyColors() const override {
        calls.push_back({"readKeyColors", clock_.now()});
        return blankTable();
    }
    Result<BatteryStatus> readBattery() const override {
        calls.push_back({"readBattery", clock_.now()});
        return next(batteryAnswers, BatteryStatus{80, false});
    }
    void retire() const override { ++retired; }

private:
    // Shared by the scripted operations. The default is built by the caller on each call, even
    // when a scripted answer is then used instead.
    template <class T> static Result<T> next(std::deque<Result<T>>& answers, T fallback) {
        if (answers.empty()) {
            return fallback;
        }
        // Moved out first, because `pop_front` destroys the element and returns nothing.
        Result<T> answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }

    const LightingControllerClock& clock_;
};

} // namespace kestrune::testing
