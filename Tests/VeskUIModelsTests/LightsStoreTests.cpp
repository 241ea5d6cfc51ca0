/*
 * Drives the store that holds the lights draft between the user's edits and the keyboard. A load
 * reads a snapshot and makes it the draft; edits change the draft and start a 400 ms wait, after
 * which, or at once through applyNow, the settings are written. The scripted service holds back
 * each answer, so a test can make changes while a read or write is still open. Time moves only
 * through the manual executor. Edits count only after a connected snapshot, so most tests load one
 * first.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "Support/VeskUIModels/BareServices.hpp"
#include "VeskUI/Lights/LightsStore.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

// Reads and writes wait until the test answers them.
class ScriptedLights final : public BareServices {
public:
    using BareServices::BareServices;

    std::vector<Completion<KeyboardLightsState>> reads;
    // A log of what was sent that is never trimmed, so its size is the total number of writes. The
    // pending list beside it shrinks with each answer.
    std::vector<LightsSettings> writes;
    std::vector<Completion<KeyboardLightsState>> pendingWrites;

    void keyboardLightsState(Completion<KeyboardLightsState> done) override {
        reads.push_back(std::move(done));
    }
    void applyLights(const LightsSettings& settings, Completion<KeyboardLightsState> done) override {
        writes.push_back(settings);
        pendingWrites.push_back(std::move(done));
    }

    void answerRead(KeyboardLightsState snapshot) { take(reads)(std::move(snapshot)); }
    void answerWrite(KeyboardLightsState snapshot) { take(pendingWrites)(std::move(snapshot)); }

private:
    // Takes the oldest request out of the list before the caller runs it. Answering a write can
    // make the store send the next one, which appends to the same list while the completion is
    // still running. The list must not be empty.
    static Completion<KeyboardLightsState> take(std::vector<Completion<KeyboardLightsState>>& list) {
        auto first = std::move(list.front());
        list.erase(list.begin());
        return first;
    }
};

KeyboardLightsState connected(LightsSettings settings, std::map<int, LightEffectSettings> remembered = {}) {
    return {LightsStatus::connected(), settings, std::move(remembered)};
}

// Breathing (speed and colour), brightness 5, speed 2, colour 1.
const LightsSettings breathing{2, {5, 2, 1}};

class LightsStoreTest : public ::testing::Test {
protected:
    ManualExecutor mainLoop;
    ScriptedLights services{mainLoop};
    // Built after the executor and the service it works with, and destroyed before them.
    LightsStore store{services, mainLoop, mainLoop.clock()};

    // The load has to come first, because it is what queues the read answered here.
    void loadConnected(KeyboardLightsState snapshot = connected(breathing)) {
        store.load();
        services.answerRead(std::move(snapshot));
    }
};

TEST_F(LightsStoreTest, BeforeAnyLoadEditsDoNothing) {
    store.choose(3);
    store.setSpeed(1);
    store.setColor(1);
    store.setBrightness(1);
    store.applyNow();
    mainLoop.advance(1s);

    EXPECT_EQ(store.draft().value(), std::nullopt);
    EXPECT_TRUE(services.writes.empty());
    // An ignored edit must not leave a timer behind either.
    EXPECT_EQ(mainLoop.pendingCount(), 0u);
}

TEST_F(LightsStoreTest, ABurstOfChangesGivesOneWriteAfterTheLastStep) {
    loadConnected();
    store.setBrightness(6);
    mainLoop.advance(100ms);
    store.setBrightness(7);
    mainLoop.advance(100ms);
    store.setBrightness(8);
    // Each change restarts the 400 ms wait. The last came at 200 ms, so the write is due at 600
    // ms; this stops at 599 ms.
    mainLoop.advance(399ms);
    EXPECT_TRUE(services.writes.empty());
    mainLoop.advance(1ms);

    EXPECT_EQ(services.writes, (std::vector<LightsSettings>{{2, {8, 2, 1}}}));
    // Stays true until the write is answered, which doesn't happen here.
    EXPECT_TRUE(store.isApplying().value());
}

TEST_F(LightsStoreTest, AChangeDroppedAtQuitIsNeverWritten) {
    loadConnected();
    store.setBrightness(6);
    mainLoop.advance(100ms);
    // Waiting well past 400 ms afterwards shows that the timer is gone and not just delayed.
    store.cancelPendingChange();
    mainLoop.advance(5s);
    EXPECT_TRUE(services.writes.empty());
    EXPECT_FALSE(store.isApplying().value());
}

TEST_F(LightsStoreTest, ValuesAreClampedAndOnlyTheControlsAnEffectHasChange) {
    struct Case {
        LightsSettings start;
        void (LightsStore::*setter)(int);
        int given;
        // Empty when the effect lacks the control, in which case the draft must stay as it
        // started.
        std::optional<LightsSettings> draft;
    };
    const LightsSettings rainbow{3, {5, 2, 1}};
    const LightsSettings solid{1, {5, 0, 1}};
    const LightsSettings off{0, {5, 2, 0}};
    const LightsSettings perKey{21, {5, 2, 0}};
    const std::vector<Case> cases = {
        {breathing, &LightsStore::setSpeed, 9, LightsSettings{2, {5, 4, 1}}},
        {breathing, &LightsStore::setBrightness, -3, LightsSettings{2, {0, 2, 1}}},
        {breathing, &LightsStore::setBrightness, 12, LightsSettings{2, {9, 2, 1}}},
        {breathing, &LightsStore::setColor, 8, LightsSettings{2, {5, 2, 7}}},
        {rainbow, &LightsStore::setColor, 3, std::nullopt},
        {solid, &LightsStore::setSpeed, 3, std::nullopt},
        {solid, &LightsStore::setColor, 3, LightsSettings{1, {5, 0, 3}}},
        {off, &LightsStore::setBrightness, 3, std::nullopt},
        {perKey, &LightsStore::setBrightness, 3, std::nullopt},
    };
    for (const Case& c : cases) {
        // A new executor and store for each case, so the pending count belongs to that one setter
        // call.
        ManualExecutor loop;
        ScriptedLights lights(loop);
        LightsStore fresh(lights, loop, loop.clock());
        fresh.load();
        lights.answerRead(connected(c.start));
        (fresh.*c.setter)(c.given);
        EXPECT_EQ(fresh.draft().value(), c.draft.value_or(c.start)) << c.start.effectID << " " << c.given;
        // A change that counts leaves one timer waiting for its write; an ignored one leaves none.
        EXPECT_EQ(loop.pendingCount(), c.draft ? 1u : 0u) << c.start.effectID << " " << c.given;
    }
}

TEST_F(LightsStoreTest, ChoosingTakesTheRememberedValuesElseTheKeyboardsCurrentOnes) {
    loadConnected(connected(breathing, {{4, {9, 1, 3}}, {21, {1, 1, 1}}}));
    store.setBrightness(7); // the draft moves; a choice still starts from what the keyboard reported

    store.choose(4);
    EXPECT_EQ(store.draft().value(), (LightsSettings{4, {9, 1, 3}}));
    // Effect 6 has no remembered values, so it gets the reported brightness 5, neither the 7 set
    // above nor the 9 of effect 4.
    store.choose(6);
    EXPECT_EQ(store.draft().value(), (LightsSettings{6, {5, 2, 1}}));
    store.choose(21); // not editable
    store.choose(19); // not in the catalog
    EXPECT_EQ(store.draft().value(), (LightsSettings{6, {5, 2, 1}}));

    store.applyNow();
    services.answerWrite(connected(LightsSettings{6, {5, 2, 1}}));
    // The draft and the keyboard already agree on this choice, so it starts no wait and sends no
    // second write.
    store.choose(6);
    EXPECT_EQ(mainLoop.pendingCount(), 0u);
    EXPECT_EQ(services.writes.size(), 1u);
}

TEST_F(LightsStoreTest, AChangeDuringAWriteIsWrittenOnceRightAfterAConnectedResult) {
    loadConnected();
    store.setBrightness(6);
    store.applyNow();
    store.setBrightness(7);
    // The wait runs out while the first write is still open. Only one write may be open at a time,
    // so this change is held back.
    mainLoop.advance(400ms);
    store.setBrightness(8);
    mainLoop.advance(400ms);
    ASSERT_EQ(services.writes.size(), 1u);

    // The answer releases the held change at once, without another 400 ms. Only the latest value,
    // 8, is sent; 7 never reaches the keyboard.
    services.answerWrite(connected({2, {6, 2, 1}}));
    EXPECT_EQ(store.draft().value(), (LightsSettings{2, {8, 2, 1}})); // the newer draft stays
    EXPECT_EQ(services.writes, (std::vector<LightsSettings>{{2, {6, 2, 1}}, {2, {8, 2, 1}}}));

    services.answerWrite(connected({2, {8, 2, 1}}));
    mainLoop.advance(1s);
    EXPECT_EQ(services.writes.size(), 2u);
    EXPECT_FALSE(store.isApplying().value());
}

TEST_F(LightsStoreTest, AFailedWriteRestoresTheReportedSettingsAndRetriesNothing) {
    loadConnected();
    mainLoop.advance(5s);
    store.setBrightness(6);
    store.applyNow();
    services.answerWrite(connected({2, {6, 2, 1}}));
    const auto anchor = store.effectPhaseAnchor().value();
    ASSERT_EQ(anchor, mainLoop.now());

    mainLoop.advance(1s);
    store.setBrightness(7);
    store.applyNow();
    // Made while the write is open. After a connected answer it would be sent next, but the
    // failure drops it along with the 7.
    store.setBrightness(9);
    services.answerWrite({LightsStatus::failed("Sem resposta."), {2, {6, 2, 1}}, {}});
    mainLoop.advance(1s);

    EXPECT_EQ(store.draft().value(), (LightsSettings{2, {6, 2, 1}}));
    EXPECT_FALSE(store.isConnected());
    EXPECT_EQ(services.writes.size(), 2u);
    // The failed write leaves the anchor at the last one that was confirmed, a second earlier.
    EXPECT_EQ(store.effectPhaseAnchor().value(), anchor);
    store.setBrightness(3);
    EXPECT_EQ(store.draft().value(), (LightsSettings{2, {6, 2, 1}}));
}

TEST_F(LightsStoreTest, AnUndisturbedWriteShowsWhatTheKeyboardConfirmed) {
    loadConnected();
    store.setSpeed(4);
    store.applyNow();
    // The keyboard answers with speed 3 although 4 was sent. With no newer edit waiting, the draft
    // takes the confirmed value.
    services.answerWrite(connected({2, {5, 3, 1}}));

    EXPECT_EQ(store.draft().value(), (LightsSettings{2, {5, 3, 1}}));
}

TEST_F(LightsStoreTest, OnlyConnectedWritesSetThePhaseAnchor) {
    mainLoop.advance(2s);
    loadConnected();
    EXPECT_EQ(store.effectPhaseAnchor().value(), std::nullopt);

    store.setBrightness(1);
    store.applyNow();
    services.answerWrite(KeyboardLightsState::unavailable());
    EXPECT_EQ(store.effectPhaseAnchor().value(), std::nullopt);

    // The unavailable answer left the store disconnected, where edits do nothing, so it must load
    // again before the next write.
    loadConnected();
    mainLoop.advance(3s);
    store.setBrightness(1);
    store.applyNow();
    services.answerWrite(connected({2, {1, 2, 1}}));
    EXPECT_EQ(store.effectPhaseAnchor().value(), mainLoop.now());
}

TEST_F(LightsStoreTest, ALoadWhileLoadingReadsOnceAndALoadDropsAWaitingChange) {
    loadConnected();
    // Starts a wait that the load below has to cancel; otherwise brightness 9 would be written
    // over what was just read.
    store.setBrightness(9);

    int finished = 0;
    store.load([&] { ++finished; });
    store.load([&] { ++finished; });
    mainLoop.runUntilIdle();
    EXPECT_EQ(services.reads.size(), 1u);
    EXPECT_EQ(finished, 1); // the second returned at once
    EXPECT_TRUE(store.isLoading().value());

    services.answerRead(connected(breathing));
    // Longer than the 400 ms wait, so a change that survived the load would show up as a write.
    mainLoop.advance(1s);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(store.isLoading().value());
    EXPECT_EQ(store.draft().value(), breathing);
    EXPECT_TRUE(services.writes.empty());
}

TEST_F(LightsStoreTest, LeavingATileClearsTheHoverOnlyWhenItIsStillThatTile) {
    std::vector<std::optional<int>> heard;
    const auto subscription = store.hoveredEffectID().observe([&](const auto& id) { heard.push_back(id); });
    store.setHovered(3, true);
    store.setHovered(3, true);
    store.setHovered(5, true);
    // The pointer has already entered tile 5, so this late leave from tile 3 must not clear it.
    store.setHovered(3, false);
    EXPECT_EQ(store.hoveredEffectID().value(), 5);
    store.setHovered(5, false);

    // The repeated enter and the late leave are not announced, and neither is the value from
    // before the observer was added.
    EXPECT_EQ(heard, (std::vector<std::optional<int>>{3, 5, std::nullopt}));
}

TEST_F(LightsStoreTest, AnswersAfterTheStoreIsGoneDoNothing) {
    auto doomed = std::make_unique<LightsStore>(services, mainLoop, mainLoop.clock());
    bool finished = false;
    doomed->load([&] { finished = true; });
    services.answerRead(connected(breathing));
    doomed->setBrightness(1);
    doomed->applyNow();
    doomed->load();
    // The store goes away with one write and one read still open. Their completions run below and
    // must not touch it.
    doomed.reset();

    services.answerWrite(connected(breathing));
    services.answerRead(connected(breathing));
    mainLoop.advance(1s);
    EXPECT_TRUE(finished);
}

} // namespace
} // namespace kestrune
