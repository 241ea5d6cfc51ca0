/*
 * Exercises the knob model and the actions that build on it. A KnobRotation holds either one fixed
 * mode or a cycle of them; KnobModeState remembers the current mode id for each owner and hands
 * back a new state when it advances. KnobAccelerator turns the time between two turns and the
 * mode's sensitivity into a step size. The action tests then cover comparison, which actions the
 * knob press accepts, and hold effect titles in three languages.
 */
#include "Platform/Json/JsonReader.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Actions/Action.hpp"
#include "VeskRules/Knob/KnobAccelerator.hpp"
#include "VeskRules/Knob/KnobModeState.hpp"
#include "VeskRules/Knob/KnobStrings.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/PermissionStatus.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>

namespace kestrune {
namespace {

// Builds the mode member by member, so the sensitivity is taken as given, without clamping. The
// number starts the id sequence; modes that share a rotation need different numbers, or a lookup
// by id couldn't tell them apart.
KnobMode modeOf(KnobFunctionKind kind, std::uint64_t number, double sensitivity = 1.0,
                bool accelerates = true) {
    SequenceUuidGenerator ids(number);
    return KnobMode{ids.next(), KnobFunction::of(kind), sensitivity, accelerates};
}

TEST(KnobModeTest, SuggestedModesSuitTheirFunction) {
    SequenceUuidGenerator ids;
    struct Case {
        KnobFunction function;
        double sensitivity;
        bool accelerates;
    };
    // Frame stepping is the one case here that also halves the sensitivity; pages and spaces just
    // turn acceleration off.
    const Case cases[] = {
        {KnobFunction::of(KnobFunctionKind::frameStep), 0.5, false},
        {KnobFunction::of(KnobFunctionKind::page), 1.0, false},
        {KnobFunction::of(KnobFunctionKind::spaces), 1.0, false},
        {KnobFunction::switchTabs(TabSwitchStyle::control), 1.0, true},
        {KnobFunction::textCursor(TextUnit::word), 1.0, true},
        {KnobFunction::of(KnobFunctionKind::volume), 1.0, true},
    };
    for (const Case& c : cases) {
        const KnobMode mode = KnobMode::suggested(c.function, ids);
        EXPECT_EQ(mode.function, c.function) << c.function.sourceTitle();
        EXPECT_EQ(mode.sensitivity, c.sensitivity) << c.function.sourceTitle();
        EXPECT_EQ(mode.accelerates, c.accelerates) << c.function.sourceTitle();
    }
    // The suggestion must carry the function's own option along, not merely its kind.
    EXPECT_EQ(
        KnobMode::suggested(KnobFunction::switchTabs(TabSwitchStyle::control), ids).function.tabSwitchStyle(),
        TabSwitchStyle::control);
}

TEST(KnobModeTest, ClampingKeepsTheRangeAndReplacesNonFiniteValues) {
    struct Case {
        double given;
        double expected;
    };
    // Finite values are pulled to the nearest end of 0.25 to 3.0, so 0.1 gives 0.25 and 5.0 gives
    // 3.0. Infinity is not treated as a very large number: like NaN it becomes the neutral 1.0
    // instead of 3.0.
    const Case cases[] = {{0.1, 0.25},
                          {5.0, 3.0},
                          {1.5, 1.5},
                          {std::nan(""), 1.0},
                          {std::numeric_limits<double>::infinity(), 1.0},
                          {-std::numeric_limits<double>::infinity(), 1.0}};
    for (const Case& c : cases) {
        EXPECT_EQ(KnobMode::clampedSensitivity(c.given), c.expected) << c.given;
    }
    // Building a mode directly doesn't clamp, so code that needs the range has to call
    // clampedSensitivity itself.
    EXPECT_EQ(modeOf(KnobFunctionKind::zoom, 1, 5.0).sensitivity, 5.0);
}

TEST(KnobFunctionTest, TitlesAndSymbolsDependOnTheKindOnly) {
    EXPECT_EQ(KnobFunction::switchTabs(TabSwitchStyle::control).sourceTitle(), "Trocar de aba");
    EXPECT_EQ(KnobFunction::of(KnobFunctionKind::customPair).symbolName(), "keyboard");
    EXPECT_EQ(KnobFunction::of(KnobFunctionKind::volume).symbolName(), "speaker.wave.2");
    // The option counts for equality even though both styles share one title.
    EXPECT_NE(KnobFunction::switchTabs(TabSwitchStyle::control),
              KnobFunction::switchTabs(TabSwitchStyle::brackets));
    // Pins the number of rows, so adding or removing a knob text means changing this figure too.
    EXPECT_EQ(KnobStrings::table().size(), 26U);
}

TEST(KnobRotationTest, FactoryModesAreFreshEachTime) {
    // Both rotations draw from one random generator, which is what lets the ids differ between the
    // two calls.
    RandomUuidGenerator ids;
    const KnobRotation first = KnobRotation::factoryModes(ids);
    const KnobRotation second = KnobRotation::factoryModes(ids);
    ASSERT_TRUE(first.cycles());
    // Asserted, not just expected, because the loop and the last check index up to 4 and would
    // read past a shorter list.
    ASSERT_EQ(first.modes().size(), 5U);
    for (std::size_t index = 0; index < 5; ++index) {
        EXPECT_EQ(first.modes()[index].function, second.modes()[index].function);
        // A lookup by an id the rotation doesn't hold gives null. None of the first rotation's ids
        // may be found in the second, even though the functions match place by place.
        EXPECT_EQ(second.mode(first.modes()[index].id), nullptr);
        EXPECT_TRUE(first.modes()[index].accelerates);
    }
    EXPECT_EQ(first.modes()[4].function, KnobFunction::switchTabs(TabSwitchStyle::brackets));
}

TEST(KnobModeStateTest, CyclesWrapAndSurviveDeletedModes) {
    const KnobMode a = modeOf(KnobFunctionKind::volume, 1);
    const KnobMode b = modeOf(KnobFunctionKind::zoom, 2);
    const KnobMode c = modeOf(KnobFunctionKind::page, 3);
    // Starting at 100 and 200 keeps the owners' ids apart from the mode ids that start at 1, 2 and
    // 3.
    const Uuid owner = SequenceUuidGenerator(100).next();
    const Uuid other = SequenceUuidGenerator(200).next();
    const KnobRotation cycle = KnobRotation::cycle({a, b, c});

    // The state knows just the other owner, so this one falls back to the first mode of the cycle.
    KnobModeState state{{{other, c.id}}};
    EXPECT_EQ(state.currentMode(cycle, owner), a);
    // Advancing returns a new state, which must be assigned. With no entry the first mode counts
    // as current, so the first advance lands on b and not on a.
    state = state.advancing(cycle, owner);
    EXPECT_EQ(state.currentModeByOwner.at(owner), b.id);
    // Two more steps go from b to c and then wrap to a, while the other owner's entry stays on c.
    state = state.advancing(cycle, owner).advancing(cycle, owner);
    EXPECT_EQ(state.currentModeByOwner.at(owner), a.id);
    EXPECT_EQ(state.currentModeByOwner.at(other), c.id);
    EXPECT_EQ(cycle.modeAfter(c.id), a);

    // Id 9 stands for a mode that was since deleted. It reads as the first mode, and advancing
    // goes on from there to b.
    const KnobModeState stale{{{owner, modeOf(KnobFunctionKind::zoom, 9).id}}};
    EXPECT_EQ(stale.currentMode(cycle, owner), a);
    EXPECT_EQ(stale.advancing(cycle, owner).currentModeByOwner.at(owner), b.id);
}

TEST(KnobModeStateTest, FixedEmptyAndSingleRotationsNeverAdvance) {
    const KnobMode a = modeOf(KnobFunctionKind::volume, 1);
    const KnobMode b = modeOf(KnobFunctionKind::zoom, 2);
    const Uuid owner = SequenceUuidGenerator(100).next();
    // The entry names b, which none of the rotations below contains, so an unchanged state also
    // shows that a stale entry is not cleaned up.
    const KnobModeState state{{{owner, b.id}}};

    const KnobRotation fixed = KnobRotation::fixed(a);
    EXPECT_EQ(state.currentMode(fixed, owner), a);
    EXPECT_EQ(state.advancing(fixed, owner), state);
    EXPECT_EQ(fixed.modeAfter(a.id), std::nullopt);

    const KnobRotation empty = KnobRotation::cycle({});
    // An empty cycle has no first mode to fall back to, so callers must handle a missing one.
    EXPECT_EQ(state.currentMode(empty, owner), std::nullopt);
    EXPECT_EQ(state.advancing(empty, owner), state);

    const KnobRotation single = KnobRotation::cycle({a});
    EXPECT_EQ(KnobModeState{}.currentMode(single, owner), a);
    // With a single mode no entry is written at all; the state stays equal to an empty one.
    EXPECT_EQ(KnobModeState{}.advancing(single, owner), KnobModeState{});
}

TEST(KnobModeStateTest, StateFileFormAlternatesUpperCaseIdentifiers) {
    const Uuid owner1 = *Uuid::fromString("aaaaaaaa-0000-4000-8000-000000000001");
    const Uuid owner2 = *Uuid::fromString("bbbbbbbb-0000-4000-8000-000000000002");
    const Uuid mode = *Uuid::fromString("cccccccc-0000-4000-8000-000000000003");
    const KnobModeState state{{{owner1, mode}, {owner2, mode}}};
    const Json written = encode(state);
    // The map is written as one flat list of owner, mode, owner, mode, so two entries make four
    // elements. The assertion stops the test before the list is indexed at another length.
    ASSERT_EQ(written.at("currentModeByOwner").size(), 4U);
    // The id was parsed from lower case, so the upper case comes from the encoder.
    EXPECT_EQ(written.at("currentModeByOwner")[0], "AAAAAAAA-0000-4000-8000-000000000001");
    DecodeContext context;
    EXPECT_EQ(decodeKnobModeState(JsonReader(written, context)), state);

    // In turn: the member is missing, it is an object and not a list, it has three ids so that the
    // last owner lacks a mode, and it holds text that is no identifier. Each one rejects the whole
    // state instead of dropping a pair.
    for (const char* broken : {R"({})", R"({"currentModeByOwner": {}})",
                               R"({"currentModeByOwner": ["AAAAAAAA-0000-4000-8000-000000000001",
                                   "CCCCCCCC-0000-4000-8000-000000000003", "BBBBBBBB-0000-4000-8000-000000000002"]})",
                               R"({"currentModeByOwner": ["owner", "mode"]})"}) {
        const Json tree = parseJson(broken).value();
        EXPECT_THROW(decodeKnobModeState(JsonReader(tree, context)), JsonDecodeError) << broken;
    }
}

TEST(KnobAcceleratorTest, MultiplierFallsFromFourToOneWithTheGap) {
    using namespace std::chrono_literals;
    const KnobMode mode = modeOf(KnobFunctionKind::volume, 1);
    struct Case {
        std::chrono::microseconds gap;
        double multiplier;
    };
    // The multiplier is 4 up to 15 ms and 1 from 120 ms on. A gap of 67.5 ms lies halfway between
    // the two and gives 2.5, halfway between 4 and 1. A clock that runs backwards counts as slow
    // turning and gives 1, not 4.
    const Case cases[] = {{67500us, 2.5}, {15ms, 4.0},  {10ms, 4.0}, {120ms, 1.0},
                          {200ms, 1.0},   {500ms, 1.0}, {-50ms, 1.0}};
    const std::chrono::nanoseconds start = 10s;
    for (const Case& c : cases) {
        // A new accelerator for each case, since the first step has no earlier timestamp to
        // measure from and gives the plain sensitivity.
        KnobAccelerator accelerator;
        EXPECT_EQ(accelerator.stepSize(start, mode), 1.0);
        EXPECT_NEAR(accelerator.stepSize(start + c.gap, mode), c.multiplier, 1e-9) << c.gap.count();
        // The timestamp is stored even when it lies before the last one, as in the -50 ms case.
        EXPECT_EQ(accelerator.lastTimestamp(), start + c.gap);
    }
    KnobAccelerator accelerator;
    const KnobMode doubled = modeOf(KnobFunctionKind::volume, 1, 2.0);
    accelerator.stepSize(start, doubled);
    // Sensitivity multiplies the acceleration: 2.0 times 4 is 8. The product may exceed the 3.0
    // that limits sensitivity alone.
    EXPECT_NEAR(accelerator.stepSize(start + 10ms, doubled), 8.0, 1e-9);
    accelerator.reset();
    // This step comes 1 ms after the last one and would give 8 again; after the reset it counts as
    // a first step and gives 2.
    EXPECT_EQ(accelerator.stepSize(start + 11ms, doubled), 2.0);

    SequenceUuidGenerator ids;
    const KnobMode frames = KnobMode::suggested(KnobFunction::of(KnobFunctionKind::frameStep), ids);
    // A mode that doesn't accelerate ignores the 1 ms gap but still stores its timestamp, so a
    // later accelerating mode measures from this step.
    EXPECT_EQ(accelerator.stepSize(start + 12ms, frames), 0.5);
    EXPECT_EQ(accelerator.lastTimestamp(), start + 12ms);
}

TEST(ActionTest, KindsAndPayloadsCompareStructurally) {
    EXPECT_EQ(fromRaw<BuiltinAction>("zoomIn"), BuiltinAction::zoomIn);
    EXPECT_EQ(fromRaw<BuiltinAction>("ZoomIn"), std::nullopt);
    EXPECT_EQ(fromRaw<BuiltinAction>(""), std::nullopt);
    EXPECT_EQ(allCases<BuiltinAction>().size(), 34U);
    // The first and last cases pin the ends of the declared order, and the counts change whenever
    // a case is added.
    EXPECT_EQ(allCases<BuiltinAction>().front(), BuiltinAction::missionControl);
    EXPECT_EQ(allCases<BuiltinAction>().back(), BuiltinAction::zoomOut);
    EXPECT_EQ(allCases<WindowCommand>().size(), 23U);
    EXPECT_EQ(allCases<SystemCommand>().size(), 18U);
    EXPECT_EQ(fromRaw<PermissionStatus>("Granted"), std::nullopt);

    const Action keyGuide = Action::whileHeld(HoldEffect::keyGuide());
    EXPECT_NE(keyGuide,
              Action::whileHeld(HoldEffect::knobFunction(KnobFunction::of(KnobFunctionKind::volume))));
    EXPECT_NE(Action::dictate(DictationMode::hold), Action::dictate(DictationMode::toggle));
    EXPECT_NE(Action::original(), Action::disabled());
    // The same text under two kinds is two different actions, so the payload alone doesn't decide
    // equality.
    EXPECT_NE(Action::openPath("/tmp"), Action::openURL("/tmp"));
    EXPECT_EQ(Action().kind(), ActionKind::original);
    // Typed text keeps its outer spaces, because they are part of what gets typed.
    EXPECT_EQ(Action::typeText("  oi ").as<Action::TypeText>()->text, "  oi ");
    // Equal actions must hash alike, or a hashed container would not find them.
    EXPECT_EQ(std::hash<Action>{}(Action::builtin(BuiltinAction::copy)),
              std::hash<Action>{}(Action::builtin(BuiltinAction::copy)));
}

TEST(ActionTest, TheKnobPressCannotHoldItself) {
    const Action turnsKnob =
        Action::whileHeld(HoldEffect::knobFunction(KnobFunction::switchTabs(TabSwitchStyle::brackets)));
    struct Case {
        Action action;
        bool onKnobPress;
    };
    // The knob press refuses what depends on holding it in: dictation in hold mode and an effect
    // that turns the knob. Being held is not enough to be refused, since the key guide is
    // accepted.
    const Case cases[] = {
        {Action::dictate(DictationMode::hold), false},
        {Action::dictate(DictationMode::toggle), true},
        {turnsKnob, false},
        {Action::whileHeld(HoldEffect::keyGuide()), true},
        {Action::original(), true},
        {Action::disabled(), true},
        {Action::knobNextMode(), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.action.isAllowed(KeyControl::knobPress), c.onKnobPress) << rawValue(c.action.kind());
        EXPECT_TRUE(c.action.isAllowed(KeyControl::pageUp));
        EXPECT_TRUE(c.action.isAllowed(KeyControl::f1));
    }
    // An action without a hold effect gives null, so callers must check before they use it.
    EXPECT_EQ(Action::disabled().holdEffect(), nullptr);
    EXPECT_NE(turnsKnob.holdEffect(), nullptr);
}

TEST(HoldEffectTest, TitlesFollowTheLanguageInForce) {
    // Static storage keeps the rows valid after the test ends, whatever the registry holds on to.
    static constexpr TranslationEntry rows[] = {
        {"Knob: %@ ao segurar", {"Knob: %@ while held", "Perilla: %@ al mantener"}},
        {"Zoom", {"Zoom", "Zoom"}},
        {"Mostrar teclas", {"Show keys", "Mostrar teclas"}},
        {"Página", {"Page", "Página"}},
    };
    L10n::registerTable(rows);
    const HoldEffect page = HoldEffect::knobFunction(KnobFunction::of(KnobFunctionKind::page));
    const std::vector<std::string> none;
    // Both the sentence and the function name put in place of %@ are translated when title is
    // called, not when the effect was built. In English "Página" becomes "Page" before it is
    // filled in.
    EXPECT_EQ(L10n::withLanguage(AppLanguage::english, none, [&] { return page.title(); }),
              "Knob: Page while held");
    EXPECT_EQ(L10n::withLanguage(AppLanguage::spanish, none, [&] { return page.title(); }),
              "Perilla: Página al mantener");
    EXPECT_EQ(L10n::withLanguage(AppLanguage::portuguese, none, [&] { return page.title(); }),
              "Knob: Página ao segurar");
    EXPECT_EQ(L10n::withLanguage(AppLanguage::english, none, [] { return HoldEffect::keyGuide().title(); }),
              "Show keys");
    EXPECT_FALSE(HoldEffect::keyGuide().turnsTheKnob());
    EXPECT_TRUE(page.turnsTheKnob());
    EXPECT_EQ(page.symbolName(), "dial.medium");
    EXPECT_EQ(HoldEffect::keyGuide().symbolName(), "keyboard.badge.eye");
}

} // namespace
} // namespace kestrune
