#pragma once

// A lighting controller on virtual time over scripted operations. Client calls run on the
// controller's own manual executor, so a write takes no time, unless a test asks for the slow
// worker, whose calls wait until the test runs them (`finishCalls()`), so that a write lasts.

#include "Platform/Executors/ManualExecutor.hpp"
#include "ScriptedLightingOperations.hpp"
#include "VeskLighting/Control/LightingController.hpp"
#include "VeskLighting/Failures/LightingFailureText.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace kestrune::testing {

using namespace std::chrono_literals;

// Where an answer lands, and when.
template <class T> struct Answer {
    std::optional<std::expected<T, LightingFailure>> value;
    std::optional<LightingControllerClock::Duration> at;

    bool arrived() const { return value.has_value(); }
    const T& result() const { return value->value(); }
    const LightingFailure& error() const { return value->error(); }
};

class LightingControllerFixture : public ::testing::Test {
protected:
    ManualExecutor executor;
    ManualExecutor slowWorker;
    std::shared_ptr<SystemLightingClock> clock =
        std::make_shared<SystemLightingClock>(executor, executor.clock());
    std::shared_ptr<ScriptedLightingOperations> client = std::make_shared<ScriptedLightingOperations>(*clock);
    std::vector<LightingControllerEvent> events;
    std::shared_ptr<LightingController> controller;

    void SetUp() override { make(); }

    // Replaces the controller; `adjust` changes the setup first.
    void make(bool slow = false, std::function<void(LightingController::Setup&)> adjust = {}) {
        LightingController::Setup setup{
            .client = client,
            .makeClient = {},
            .clock = clock,
            .describe =
                [](const LightingFailure& failure) {
                    return "described: " + LightingFailureText::text(failure, AppLanguage::portuguese);
                },
            .observer = [this](const LightingControllerEvent& event) { events.push_back(event); }};
        if (adjust) {
            adjust(setup);
        }
        controller = LightingController::create(executor, slow ? slowWorker : executor, std::move(setup));
    }

    LightingControllerClock::Duration now() const { return clock->now(); }

    // Runs what is due now, then moves time on by `duration`.
    void wait(LightingControllerClock::Duration duration) {
        executor.runUntilIdle();
        executor.advance(duration);
    }
    // The slow worker's calls, then their answers.
    void finishCalls() {
        slowWorker.runUntilIdle();
        executor.runUntilIdle();
    }

    template <class T> LightingController::Reply<T> into(Answer<T>& answer) {
        return [this, &answer](std::expected<T, LightingFailure> value) {
            answer.value = std::move(value);
            answer.at = now();
        };
    }

    std::vector<LightingControllerEventKind> eventKinds() const {
        std::vector<LightingControllerEventKind> kinds;
        for (const auto& event : events) {
            kinds.push_back(event.kind());
        }
        return kinds;
    }

    // A client call's time and what it carried.
    std::vector<LightingControllerClock::Duration> callTimes(const std::string& name) const {
        std::vector<LightingControllerClock::Duration> times;
        for (const auto& call : client->calls) {
            if (call.name == name) {
                times.push_back(call.at);
            }
        }
        return times;
    }
    const PendingLightingChanges& carried(std::size_t call) const {
        return std::get<PendingLightingChanges>(client->calls.at(call).carried);
    }

    // So many writes, each as soon as the last allows, with nothing left pending.
    void writeTimes(int count) {
        for (int index = 0; index < count; ++index) {
            Answer<LightingWriteResult> answer;
            controller->apply(LightingChange(Brightness::clamped(index % 10)), into(answer));
            executor.runUntilIdle();
            finishCalls();
            wait(2s);
            ASSERT_TRUE(answer.arrived() && answer.value->has_value()) << index;
        }
    }
};

inline LightingFailure clientError(LightingClientError error) {
    return LightingFailure(std::move(error));
}

} // namespace kestrune::testing
