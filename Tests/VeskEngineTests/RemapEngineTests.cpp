/*
 * Feeds key and knob edges to the remap engine and checks what comes out: calls on a recording
 * executor and reports through the engine's callbacks. An edge has an effect only if its input is
 * managed and bindings are set, so the fixture prepares both before a test starts. A down edge
 * fixes the action that the matching up edge will end, whatever is rebound in between. Knob turns
 * go through a step sizer to the current mode, and hold times run on a manual loop that the tests
 * advance themselves.
 */
#include "EngineDoubles.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskEngine/RemapEngine.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Steps of 1 per event; records resets and sizings in order.
class RecordingSizer final : public KnobStepSizing {
public:
    // Keeps a reference only, so the log has to outlive the engine that owns the sizer.
    explicit RecordingSizer(std::vector<std::string>& log)
        : log_(log) {}
    // Logs the kind of function each step is sized for, which shows whether a lent function or the
    // current mode received the turn.
    double stepSize(Timestamp, const KnobMode& mode) override {
        log_.push_back("size " + std::string(rawValue(mode.function.kind())));
        return 1;
    }
    void reset() override { log_.push_back("reset"); }

private:
    std::vector<std::string>& log_;
};

// Each call has a generator of its own, so a mode's id depends on the number given and not on the
// order in which modes are made.
KnobMode mode(KnobFunctionKind kind, std::uint64_t number) {
    SequenceUuidGenerator ids(number);
    return KnobMode{ids.next(), KnobFunction::of(kind), 1.0, false};
}

class RemapEngineTest : public ::testing::Test {
protected:
    // All inputs start out managed, so a test that wants one left alone has to narrow the set
    // itself. The cycle begins at volume, which is why the first change of mode leads to zoom.
    RemapEngineTest() {
        engine.setOnFailure([this](const ActionFailure& failure) { failures.push_back(failure); });
        engine.setOnKeyGuide([this](bool shown) { keyGuide.push_back(shown); });
        engine.setOnModeChange([this](const KnobMode& mode, const KnobModeState&) { modes.push_back(mode); });
        std::set<PhysicalInput> all(allCases<PhysicalInput>().begin(), allCases<PhysicalInput>().end());
        engine.setManagedInputs(all);
        bind(KeyControl::f1, copy);
        bind(KeyControl::f3, Action::typeText("oi"));
        bindRotation(KnobRotation::cycle({volume, zoom, scroll}));
    }

    // Changes one key and hands the whole set to the engine again, so earlier bindings stay in
    // force. Tests also call it while a key is down, to change the action under a held key.
    void bind(KeyControl control, Action action) {
        bindings.keys[static_cast<std::size_t>(control)] = {std::move(action),
                                                            BindingSource::profile(profile)};
        engine.setBindings(bindings);
    }
    // The source decides whether the rotation has an owner. Modes advance for a rotation that
    // comes from a profile, but not for one from the keyboard's defaults.
    void bindRotation(std::optional<KnobRotation> rotation, bool owned = true) {
        bindings.rotation.reset();
        if (rotation) {
            bindings.rotation = Resolved<KnobRotation>{*rotation, owned ? BindingSource::profile(profile)
                                                                        : BindingSource::keyboardDefault()};
        }
        engine.setBindings(bindings);
    }
    // The timestamp comes from the same manual clock that fires the hold timer, so event times and
    // timers agree.
    void press(PhysicalInput input) { engine.handle({input, true, loop.now().time_since_epoch()}); }
    void release(PhysicalInput input) { engine.handle({input, false, loop.now().time_since_epoch()}); }
    // No time passes between the two edges, so on knobPress this is the shortest possible press,
    // well below the hold time.
    void turn(PhysicalInput input) {
        press(input);
        release(input);
    }

    const Uuid profile = *Uuid::fromString("AAAAAAAA-0000-4000-8000-000000000001");
    const Action copy = Action::shortcut(KeyCombo{8, Modifiers::command(), "⌘C"});
    const KnobMode volume = mode(KnobFunctionKind::volume, 11);
    const KnobMode zoom = mode(KnobFunctionKind::zoom, 12);
    const KnobMode scroll = mode(KnobFunctionKind::scrollVertical, 13);

    ManualExecutor loop;
    test::RecordingExecutor executor;
    std::vector<std::string> sizing;
    // The executor, the loop and the sizing log are declared above the engine because it refers to
    // them; they are destroyed after it.
    RemapEngine engine{executor, KnobModeState{}, loop, std::make_unique<RecordingSizer>(sizing)};
    ResolvedBindings bindings;
    std::vector<ActionFailure> failures;
    std::vector<bool> keyGuide;
    std::vector<KnobMode> modes;
};

TEST_F(RemapEngineTest, BothEdgesReachTheActionOfTheDownEdge) {
    // An up edge without a down edge before it has no action to end and must not reach the
    // executor.
    release(PhysicalInput::f1);
    EXPECT_THAT(executor.calls, IsEmpty());

    press(PhysicalInput::f1);
    // Neither the new binding nor the loss of management may affect a key that is already down.
    // Its up edge still goes to the shortcut, or that would stay pressed.
    bind(KeyControl::f1, Action::disabled());
    engine.setManagedInputs({});
    release(PhysicalInput::f1);
    EXPECT_THAT(executor.calls, ElementsAre("perform f1 shortcut down", "perform f1 shortcut up"));
    EXPECT_EQ(executor.performed.back(), copy);

    // Each of these presses lacks one condition: the first comes while f3 is not managed, the
    // second while it is managed but no bindings are set. The count therefore stays at the two
    // calls made for f1.
    press(PhysicalInput::f3); // not managed any more
    engine.setManagedInputs({PhysicalInput::f3});
    engine.setBindings(std::nullopt);
    press(PhysicalInput::f3);
    EXPECT_EQ(executor.calls.size(), 2U);
}

TEST_F(RemapEngineTest, ASecondDownEdgeFirstReleasesTheEarlierAction) {
    press(PhysicalInput::f1);
    bind(KeyControl::f1, Action::typeText("x"));
    // The first press never got its up edge. The engine ends the shortcut before it starts the new
    // action, so nothing stays held and the final release belongs to typeText alone.
    press(PhysicalInput::f1);
    release(PhysicalInput::f1);
    EXPECT_THAT(executor.calls, ElementsAre("perform f1 shortcut down", "perform f1 shortcut up",
                                            "perform f1 typeText down", "perform f1 typeText up"));
}

// The input thread posted the key's combination already: the engine posts nothing and holds nothing
// for it, and a down edge still ends what an earlier, unposted one of the key holds.
TEST_F(RemapEngineTest, AnEdgePostedByTheInputThreadIsNotPostedAgain) {
    const auto posted = [this](PhysicalInput input, bool isDown) {
        engine.handle({.input = input,
                       .isDown = isDown,
                       .timestamp = loop.now().time_since_epoch(),
                       .postedByInputThread = true});
    };
    posted(PhysicalInput::f1, true);
    posted(PhysicalInput::f1, false);
    EXPECT_THAT(executor.calls, IsEmpty());
    press(PhysicalInput::f1);
    // This down edge ends the shortcut held since the press before it and holds nothing itself, so
    // the release that follows finds nothing to end. That leaves one down and one up.
    posted(PhysicalInput::f1, true);
    release(PhysicalInput::f1);
    EXPECT_THAT(executor.calls, ElementsAre("perform f1 shortcut down", "perform f1 shortcut up"));
}

TEST_F(RemapEngineTest, WhileHeldKeysShowTheGuideAndLendTheKnob) {
    bind(KeyControl::f5, Action::whileHeld(HoldEffect::keyGuide()));
    bind(KeyControl::f6,
         Action::whileHeld(HoldEffect::knobFunction(KnobFunction::of(KnobFunctionKind::page))));
    press(PhysicalInput::f5);
    // The repeated down edge neither hides the guide nor shows it again: the callback reports true
    // once, then false at the release.
    press(PhysicalInput::f5);
    // With both keys held, the turn goes to the page function that f6 lends. Once f6 is up the
    // knob is back on volume, although f5 still shows the guide.
    press(PhysicalInput::f6);
    turn(PhysicalInput::knobClockwise);
    release(PhysicalInput::f6);
    turn(PhysicalInput::knobClockwise);
    release(PhysicalInput::f5);
    EXPECT_THAT(keyGuide, ElementsAre(true, false));
    EXPECT_THAT(executor.calls, ElementsAre("rotate page cw 1.000000", "rotate volume cw 1.000000"));
    // The lent function is its own movement: turning under it and back resets the sizer each time.
    EXPECT_THAT(sizing, ElementsAre("reset", "size page", "reset", "size volume"));
}

TEST_F(RemapEngineTest, KnobPressVersusHold) {
    bind(KeyControl::knobPress, copy);
    press(PhysicalInput::knobPress);
    // At 300 ms the press could still become a hold, so nothing is sent yet. The release settles
    // it, and both edges of the shortcut go out then.
    loop.advance(300ms);
    EXPECT_THAT(executor.calls, IsEmpty());
    release(PhysicalInput::knobPress);
    EXPECT_THAT(executor.calls,
                ElementsAre("perform knobPress shortcut down", "perform knobPress shortcut up"));

    executor.calls.clear();
    press(PhysicalInput::knobPress);
    // At 400 ms the timer shows the guide without waiting for a release. From then on the press is
    // a hold: letting go hides the guide and the shortcut is not performed.
    loop.advance(400ms);
    EXPECT_THAT(keyGuide, ElementsAre(true));
    loop.advance(100ms);
    release(PhysicalInput::knobPress);
    EXPECT_THAT(keyGuide, ElementsAre(true, false));
    EXPECT_THAT(executor.calls, IsEmpty());
}

TEST_F(RemapEngineTest, KnobPressReleasedWhileDisabledOnlyConsumesTheRelease) {
    bind(KeyControl::knobPress, copy);
    press(PhysicalInput::knobPress);
    engine.setEnabled(false);
    release(PhysicalInput::knobPress);
    // A whole second goes well past the 400 ms hold time, so a timer still running after the
    // engine was disabled would show the guide here.
    loop.advance(1s);
    EXPECT_THAT(executor.calls, IsEmpty());
    EXPECT_THAT(keyGuide, IsEmpty());
}

TEST_F(RemapEngineTest, ShortKnobPressAdvancesTheModeLongOneDoesNot) {
    bind(KeyControl::knobPress, Action::knobNextMode());
    turn(PhysicalInput::knobPress);
    ASSERT_THAT(modes, ElementsAre(zoom));
    EXPECT_EQ(engine.currentMode(), zoom);

    // At 500 ms the press has become a hold, so the mode stays at zoom and no change is reported.
    press(PhysicalInput::knobPress);
    loop.advance(500ms);
    release(PhysicalInput::knobPress);
    EXPECT_EQ(modes.size(), 1U);

    turn(PhysicalInput::knobPress);
    turn(PhysicalInput::knobPress);
    // From zoom the two short presses lead to scroll and then around the end of the cycle to
    // volume.
    EXPECT_THAT(modes, ElementsAre(zoom, scroll, volume));
    EXPECT_EQ(engine.modeState().currentMode(bindings.rotation->value, profile), volume);
}

TEST_F(RemapEngineTest, FixedOrSingleModeNeverReportsAChange) {
    for (const KnobRotation& rotation : {KnobRotation::fixed(volume), KnobRotation::cycle({volume})}) {
        bindRotation(rotation);
        engine.advanceMode();
    }
    // Two modes would be enough to advance, but the mode state is kept per profile and this
    // rotation belongs to none. So nothing is stored or reported, and there is no current mode.
    bindRotation(KnobRotation::cycle({volume, zoom}), false); // from the keyboard's defaults: no owner
    engine.advanceMode();
    EXPECT_THAT(modes, IsEmpty());
    EXPECT_EQ(engine.modeState(), KnobModeState{});
    EXPECT_EQ(engine.currentMode(), std::nullopt);
}

// Turning does not use up the press: the three turns go out at once, and the shortcut follows at
// the release.
TEST_F(RemapEngineTest, TurnsDuringAPendingPressTurnNormally) {
    bind(KeyControl::knobPress, copy);
    press(PhysicalInput::knobPress);
    turn(PhysicalInput::knobCounterClockwise);
    turn(PhysicalInput::knobCounterClockwise);
    turn(PhysicalInput::knobClockwise);
    release(PhysicalInput::knobPress);
    EXPECT_THAT(executor.calls, ElementsAre("rotate volume ccw 1.000000", "rotate volume ccw 1.000000",
                                            "rotate volume cw 1.000000", "perform knobPress shortcut down",
                                            "perform knobPress shortcut up"));
    // The sizer is reset before the first turn and again when the direction changes, but not
    // between two turns the same way.
    EXPECT_THAT(sizing, ElementsAre("reset", "size volume", "size volume", "reset", "size volume"));
}

// No rotation and an empty cycle are treated alike. Although turn() sends both edges, only the
// down edge posts the knob's own event.
TEST_F(RemapEngineTest, ATurnWithoutAnyModePostsTheKnobItself) {
    bindRotation(std::nullopt);
    turn(PhysicalInput::knobClockwise);
    bindRotation(KnobRotation::cycle({}));
    turn(PhysicalInput::knobCounterClockwise);
    EXPECT_THAT(executor.calls, ElementsAre("perform knobClockwise original down",
                                            "perform knobCounterClockwise original down"));
}

TEST_F(RemapEngineTest, ReleaseAllGoesInInputOrder) {
    bind(KeyControl::f5, Action::whileHeld(HoldEffect::keyGuide()));
    // f3 goes down before f1, yet f1 is released first, which shows that the order of the inputs
    // counts and not that of the presses. Disabling a second time, and the late release of f1, add
    // no calls.
    press(PhysicalInput::f3);
    press(PhysicalInput::f1);
    press(PhysicalInput::f5);
    engine.setEnabled(false);
    engine.setEnabled(false);
    EXPECT_THAT(executor.calls, ElementsAre("perform f3 typeText down", "perform f1 shortcut down",
                                            "perform f1 shortcut up", "perform f3 typeText up"));
    EXPECT_THAT(keyGuide, ElementsAre(true, false));
    release(PhysicalInput::f1);
    EXPECT_EQ(executor.calls.size(), 4U);
}

TEST_F(RemapEngineTest, FailuresGoToTheCallbackAndTheUpEdgeStillFollows) {
    // The failure stays set for both edges, so the one key press reports it twice. A failed down
    // edge must not swallow the up edge.
    executor.failWith = ActionFailure::pathNotFound("~/x");
    press(PhysicalInput::f1);
    release(PhysicalInput::f1);
    EXPECT_THAT(executor.calls, ElementsAre("perform f1 shortcut down", "perform f1 shortcut up"));
    EXPECT_EQ(failures.size(), 2U);

    // An EventPostingError is of another kind: it does not reach the failure callback, neither
    // from a key nor from a turn, so the count stays at two.
    executor.failWith = EventPostingError{"key 8"};
    press(PhysicalInput::f1);
    turn(PhysicalInput::knobClockwise);
    EXPECT_EQ(failures.size(), 2U); // only logged
}

TEST_F(RemapEngineTest, CallbacksMayCallBackIn) {
    // Runs inside the executor's call for the down edge, where it rebinds the key and releases
    // everything. One up edge must still go out, carrying the original shortcut, and the later
    // release must not add a second.
    executor.onPerform = [this] {
        executor.onPerform = nullptr;
        bind(KeyControl::f1, Action::disabled());
        engine.releaseAll();
    };
    press(PhysicalInput::f1);
    release(PhysicalInput::f1);
    EXPECT_THAT(executor.calls, ElementsAre("perform f1 shortcut down", "perform f1 shortcut up"));
    EXPECT_EQ(executor.performed.back(), copy);
}

TEST(RemapEngineLifetimeTest, AHoldTimerOutlivingTheEngineDoesNothing) {
    ManualExecutor loop;
    test::RecordingExecutor executor;
    {
        // The engine goes away with the knob pressed and its hold timer pending on the loop, which
        // lives on outside the block. Advancing past 400 ms then reaches the timer's due time
        // without an engine.
        RemapEngine engine{executor, KnobModeState{}, loop};
        ResolvedBindings bindings;
        // Even an empty set has to be handed over, since an engine without bindings ignores the
        // press and would start no timer.
        engine.setBindings(bindings);
        engine.setManagedInputs({PhysicalInput::knobPress});
        engine.handle({PhysicalInput::knobPress, true, 0s});
    }
    loop.advance(1s);
    EXPECT_THAT(executor.calls, IsEmpty());
}

TEST(RemapEngineAccelerationTest, FastDetentsCountForMore) {
    ManualExecutor loop;
    test::RecordingExecutor executor;
    // No sizer is passed, so the engine's own one is under test here.
    RemapEngine engine{executor, KnobModeState{}, loop};
    ResolvedBindings bindings;
    SequenceUuidGenerator ids;
    bindings.rotation = Resolved<KnobRotation>{
        KnobRotation::fixed(KnobMode{ids.next(), KnobFunction::of(KnobFunctionKind::volume), 0.5, true}),
        BindingSource::keyboardDefault()};
    engine.setBindings(bindings);
    engine.setManagedInputs({PhysicalInput::knobClockwise, PhysicalInput::knobCounterClockwise});
    for (const auto& [input, time] :
         {std::pair{PhysicalInput::knobClockwise, 0ms}, std::pair{PhysicalInput::knobClockwise, 10ms},
          std::pair{PhysicalInput::knobClockwise, 200ms},
          std::pair{PhysicalInput::knobCounterClockwise, 205ms}}) {
        engine.handle({input, true, time});
    }
    // The base step is 0.5. The second detent comes 10 ms after the first and counts four times as
    // much, 2.0; the third comes 190 ms later and is back at 0.5. The last is only 5 ms behind but
    // turns the other way, so it starts again at 0.5.
    EXPECT_THAT(executor.rotations, ElementsAre(0.5, 2.0, 0.5, 0.5));
}

} // namespace
} // namespace kestrune
