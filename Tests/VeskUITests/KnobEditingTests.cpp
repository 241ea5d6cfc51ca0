/*
 * Checks the edits a knob's rotation can go through: converting between kinds, adding, removing,
 * moving and changing modes, with the queries and labels around them. Many cases sit in tables of
 * a name, an edit and the expected rotation; expectEdits runs each edit and compares the whole
 * result, identifiers included. That works because identifiers come from sequences with a known
 * start: 50 for new modes, low numbers for the shared modes a, b and c.
 */
#include "Platform/UuidGenerator.hpp"
#include "VeskUI/Knob/KnobEditing.hpp"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using enum KnobFunctionKind;
using Rotation = std::optional<KnobRotation>;

// Identifiers numbered like a sequence generator's; the operations' new modes are numbered from 50.
Uuid modeID(std::uint64_t number) {
    // Each call starts a new sequence at the number and takes its first identifier, so equal
    // numbers give equal identifiers.
    return SequenceUuidGenerator(number).next();
}

KnobMode mode(std::uint64_t number, KnobFunction function, double sensitivity = 1, bool accelerates = true) {
    return {modeID(number), std::move(function), sensitivity, accelerates};
}
KnobMode mode(std::uint64_t number, KnobFunctionKind kind, double sensitivity = 1, bool accelerates = true) {
    return mode(number, KnobFunction::of(kind), sensitivity, accelerates);
}

KnobRotation cycle(std::vector<KnobMode> modes) {
    return KnobRotation::cycle(std::move(modes));
}

// The three differ in kind and sensitivity, so a result that mixes up two modes can't compare
// equal. Objects in one file are initialized from top to bottom, so abc has to stay below them.
const KnobMode a = mode(1, volume);
const KnobMode b = mode(2, scrollVertical, 2, false);
const KnobMode c = mode(3, zoom, 0.5);
const KnobRotation abc = cycle({a, b, c});

std::string describe(const Rotation& rotation) {
    if (!rotation) {
        return "none";
    }
    std::string text = rotation->cycles() ? "modes[" : "fixed[";
    for (const KnobMode& mode : rotation->modes()) {
        text += mode.id.text().substr(24) + " " + std::string(rawValue(mode.function.kind())) + " " +
                std::to_string(mode.sensitivity) + (mode.accelerates ? " accelerating; " : "; ");
    }
    return text + "]";
}

struct EditCase {
    const char* name;
    std::function<Rotation(UuidGenerator&)> edit;
    Rotation expected;
};

void expectEdits(const std::vector<EditCase>& cases) {
    for (const EditCase& edit : cases) {
        // A fresh generator for each case keeps the expected identifiers independent of the
        // table's order: the first one drawn is modeID(50) each time.
        SequenceUuidGenerator ids(50);
        const Rotation result = edit.edit(ids);
        EXPECT_EQ(result, edit.expected) << edit.name << ": " << describe(result);
    }
}

TEST(KnobEditingTests, ConvertingBuildsTheChosenKindFromTheOwnOrElseTheInheritedRotation) {
    // Copies its inputs into the returned edit, because that runs later, inside expectEdits, when
    // convert's own parameters are gone.
    const auto convert = [](Rotation own, KnobRotationKind kind, Rotation inherited = {},
                            std::optional<Uuid> current = {}) {
        return
            [=](UuidGenerator& ids) { return KnobEditing::converting(own, kind, inherited, current, ids); };
    };
    using enum KnobRotationKind;
    const KnobMode tabsWithControl = mode(4, KnobFunction::switchTabs(TabSwitchStyle::control), 1.5);
    const KnobMode pair = mode(5, KnobFunction::customPair({}, {}));
    // Starts at 50 like the generator in expectEdits, so the modes built here carry the same
    // identifiers as those converting creates.
    SequenceUuidGenerator factoryIDs(50);
    const KnobRotation factory = KnobRotation::factoryModes(factoryIDs);
    const auto factoryMode = [&](std::size_t index) { return factory.modes()[index]; };

    // The source is the own rotation, else the inherited one, else a default. A fixed mode turned
    // into a cycle comes first, followed by the factory modes except the one of its kind; those
    // left keep the identifiers they have in the full factory cycle. A cycle turned into a fixed
    // mode yields its current mode if it holds that, else its first: abc with b current gives b,
    // with modeID(9) it gives a.
    expectEdits({
        {"unset drops the own rotation", convert(abc, unset, abc), std::nullopt},
        {"unset without any", convert({}, unset), std::nullopt},
        {"modes copies an inherited cycle whole", convert({}, modes, cycle({b, a})), cycle({b, a})},
        {"modes keeps the own cycle over the inherited", convert(abc, modes, cycle({b})), abc},
        {"modes from nothing is the factory cycle", convert({}, modes), factory},
        {"modes around a fixed volume drops the factory volume", convert(KnobRotation::fixed(a), modes),
         cycle({a, factoryMode(1), factoryMode(2), factoryMode(3), factoryMode(4)})},
        {"modes around a fixed scroll drops the factory scroll", convert(KnobRotation::fixed(b), modes),
         cycle({b, factoryMode(0), factoryMode(2), factoryMode(3), factoryMode(4)})},
        {"modes around tabs with control drops the factory tabs",
         convert(KnobRotation::fixed(tabsWithControl), modes),
         cycle({tabsWithControl, factoryMode(0), factoryMode(1), factoryMode(2), factoryMode(3)})},
        {"modes around a custom pair keeps all five", convert({}, modes, KnobRotation::fixed(pair)),
         cycle({pair, factoryMode(0), factoryMode(1), factoryMode(2), factoryMode(3), factoryMode(4)})},
        {"fixed from nothing is the default mode", convert({}, fixed), KnobRotation::fixed(mode(50, volume))},
        {"fixed keeps a fixed rotation", convert(KnobRotation::fixed(c), fixed, abc), KnobRotation::fixed(c)},
        {"fixed keeps the current mode", convert(abc, fixed, {}, b.id), KnobRotation::fixed(b)},
        {"fixed of an inherited cycle keeps its current mode", convert({}, fixed, abc, c.id),
         KnobRotation::fixed(c)},
        {"fixed with a current mode not in the cycle takes the first", convert(abc, fixed, {}, modeID(9)),
         KnobRotation::fixed(a)},
        {"fixed without a current mode takes the first", convert(abc, fixed), KnobRotation::fixed(a)},
        {"fixed of an empty cycle is the default mode", convert(cycle({}), fixed, {}, a.id),
         KnobRotation::fixed(mode(50, volume))},
    });
}

TEST(KnobEditingTests, AddingRemovingAndChangingModesKeepTheCycleWithinItsBounds) {
    std::vector<KnobMode> eleven;
    // Eleven modes are one short of the limit, so additions are tried just below it and at it.
    for (std::uint64_t number = 1; number <= 11; ++number) {
        eleven.push_back(mode(number, volume));
    }
    std::vector<KnobMode> twelve = eleven;
    // The expected newcomer has identifier 50 and frameStep's starting settings, 0.5 without
    // acceleration, where a new volume mode starts at 1 with it.
    twelve.push_back(mode(50, KnobFunction::of(frameStep), 0.5, false));
    const auto add = [](KnobFunctionKind kind, KnobRotation rotation) {
        return [=](UuidGenerator& ids) { return KnobEditing::adding(KnobFunction::of(kind), rotation, ids); };
    };
    // Fits an edit that needs no new identifier to the table's signature. The edits passed in
    // capture locals by reference, which holds because expectEdits runs them before the test
    // returns.
    const auto fixedEdit = [](std::function<KnobRotation()> edit) {
        return [=](UuidGenerator&) { return edit(); };
    };
    // Both settings differ from those of a new volume mode, so the case that swaps the function
    // shows they are kept rather than reset.
    const KnobMode frame = mode(6, frameStep, 0.5, false);
    const Uuid unknown = modeID(9);

    // Adding to twelve modes or removing the only one hands back the rotation unchanged.
    // Sensitivity is clamped to 0.25 through 3 instead, so 0.1 becomes 0.25 and 5 becomes 3.
    // Adding to a fixed mode makes a cycle with that mode first.
    expectEdits({
        {"adding to eleven makes twelve", add(frameStep, cycle(eleven)), cycle(twelve)},
        {"adding to twelve changes nothing", add(volume, cycle(twelve)), cycle(twelve)},
        {"adding to a fixed mode makes a cycle of two", add(history, KnobRotation::fixed(a)),
         cycle({a, mode(50, history, 1, false)})},
        {"adding to an empty cycle", add(volume, cycle({})), cycle({mode(50, volume)})},
        {"removing one of three", fixedEdit([&] { return KnobEditing::removing(b.id, abc); }), cycle({a, c})},
        {"removing the last but one", fixedEdit([&] {
             return KnobEditing::removing(a.id, cycle({a, b}));
         }),
         cycle({b})},
        {"removing the only mode", fixedEdit([&] { return KnobEditing::removing(a.id, cycle({a})); }),
         cycle({a})},
        {"removing from a fixed rotation",
         fixedEdit([&] { return KnobEditing::removing(a.id, KnobRotation::fixed(a)); }),
         KnobRotation::fixed(a)},
        {"removing an unknown mode", fixedEdit([&] { return KnobEditing::removing(unknown, abc); }), abc},
        {"sensitivity below the bounds",
         fixedEdit([&] { return KnobEditing::settingSensitivity(0.1, b.id, abc); }),
         cycle({a, mode(2, scrollVertical, 0.25, false), c})},
        {"sensitivity above the bounds",
         fixedEdit([&] { return KnobEditing::settingSensitivity(5, b.id, abc); }),
         cycle({a, mode(2, scrollVertical, 3, false), c})},
        {"sensitivity that is no number", fixedEdit([&] {
             // NaN compares false with both bounds, so a plain clamp can't settle it; the result
             // is 1, not the 0.5 that c had.
             return KnobEditing::settingSensitivity(std::numeric_limits<double>::quiet_NaN(), c.id, abc);
         }),
         cycle({a, b, mode(3, zoom)})},
        {"sensitivity of a fixed mode",
         fixedEdit([&] { return KnobEditing::settingSensitivity(1.5, a.id, KnobRotation::fixed(a)); }),
         KnobRotation::fixed(mode(1, volume, 1.5))},
        {"sensitivity of another mode than the fixed one",
         fixedEdit([&] { return KnobEditing::settingSensitivity(1.5, b.id, KnobRotation::fixed(a)); }),
         KnobRotation::fixed(a)},
        {"acceleration", fixedEdit([&] { return KnobEditing::settingAccelerates(true, b.id, abc); }),
         cycle({a, mode(2, scrollVertical, 2, true), c})},
        {"a new function keeps the mode's settings", fixedEdit([&] {
             return KnobEditing::settingFunction(KnobFunction::of(volume), frame.id,
                                                 KnobRotation::fixed(frame));
         }),
         KnobRotation::fixed(mode(6, volume, 0.5, false))},
        {"a change reaches every mode of the identifier", fixedEdit([&] {
             // With a listed twice, the change has to reach the first and the third mode; stopping
             // at the first match would fail here.
             return KnobEditing::updating(a.id, cycle({a, b, a}), [](KnobMode changed) {
                 changed.accelerates = false;
                 return changed;
             });
         }),
         cycle({mode(1, volume, 1, false), b, mode(1, volume, 1, false)})},
    });
}

TEST(KnobEditingTests, MovingStopsAtEitherEndAndCanMoveTellsExactlyWhenItMoves) {
    const auto move = [](const Uuid& id, int offset, KnobRotation rotation) {
        return [=](UuidGenerator&) { return KnobEditing::moving(id, offset, rotation); };
    };
    // The target index is clamped to the cycle: a at 0 moved by 5 lands at 2, and b at 1 moved by
    // -2 lands at 0. The modes passed on the way shift by one place, so the former gives b, c, a
    // and not a swap of a and c.
    expectEdits({
        {"first down one", move(a.id, 1, abc), cycle({b, a, c})},
        {"first down past the end", move(a.id, 5, abc), cycle({b, c, a})},
        {"last up one", move(c.id, -1, abc), cycle({a, c, b})},
        {"middle up past the start", move(b.id, -2, abc), cycle({b, a, c})},
        {"first up", move(a.id, -1, abc), abc},
        {"last down", move(c.id, 1, abc), abc},
        {"unknown mode", move(modeID(9), 1, abc), abc},
        {"fixed rotation", move(a.id, 1, KnobRotation::fixed(a)), KnobRotation::fixed(a)},
    });

    // Asks both methods about each combination, so canMove can't drift away from moving. Offset 0
    // and a move clamped back to its own place count as no move.
    for (const KnobRotation& rotation : {abc, cycle({a}), cycle({}), KnobRotation::fixed(a)}) {
        for (const Uuid& id : {a.id, b.id, c.id, modeID(9)}) {
            for (int offset = -2; offset <= 2; ++offset) {
                EXPECT_EQ(KnobEditing::canMove(id, offset, rotation),
                          KnobEditing::moving(id, offset, rotation) != rotation)
                    << describe(rotation) << " " << id.text() << " by " << offset;
            }
        }
    }
}

TEST(KnobEditingTests, TheKindOfARotationAndWhetherAnyKeySwitchesModes) {
    EXPECT_EQ(knobRotationKind(std::nullopt), KnobRotationKind::unset);
    EXPECT_EQ(knobRotationKind(KnobRotation::fixed(a)), KnobRotationKind::fixed);
    // An empty cycle still counts as modes; unset means that there is no rotation.
    EXPECT_EQ(knobRotationKind(cycle({})), KnobRotationKind::modes);
    EXPECT_EQ(fromRaw<KnobRotationKind>("unset"), KnobRotationKind::unset);
    EXPECT_EQ(fromRaw<KnobRotationKind>("Fixed"), std::nullopt);

    ResolvedBindings bindings;
    EXPECT_FALSE(KnobEditing::hasModeSwitcher(bindings));
    // One key is enough to switch modes; the array is indexed by the control's numeric value.
    bindings.keys[static_cast<std::size_t>(KeyControl::f3)] = {Action::knobNextMode(),
                                                               BindingSource::profile(modeID(40))};
    EXPECT_TRUE(KnobEditing::hasModeSwitcher(bindings));
}

TEST(KnobEditingTests, SensitivityLabelsRoundToTwoDecimalsWithTheLanguagesDecimalMark) {
    struct Case {
        double value;
        const char* portuguese;
        const char* english;
    };
    // Trailing zeros go, so 1.5 never reads 1.50, and 2.999 rounds to 3.00 and reads 3. Halves
    // round up: 0.125 is exact in binary, and rounding half to even would give 0.12 instead of
    // 0.13.
    const std::vector<Case> cases = {
        {1.0, "1×", "1×"},   {1.5, "1,5×", "1.5×"},     {0.25, "0,25×", "0.25×"},  {1.25, "1,25×", "1.25×"},
        {2.999, "3×", "3×"}, {0.5, "0,5×", "0.5×"},     {0.125, "0,13×", "0.13×"}, {2.1, "2,1×", "2.1×"},
        {3.0, "3×", "3×"},   {0.994, "0,99×", "0.99×"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KnobEditing::sensitivityLabel(c.value, AppLanguage::portuguese), c.portuguese) << c.value;
        // Spanish shares the Portuguese column because both expect a decimal comma.
        EXPECT_EQ(KnobEditing::sensitivityLabel(c.value, AppLanguage::spanish), c.portuguese) << c.value;
        EXPECT_EQ(KnobEditing::sensitivityLabel(c.value, AppLanguage::english), c.english) << c.value;
    }
}

} // namespace
} // namespace kestrune
