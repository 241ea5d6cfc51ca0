/*
 * Runs the knob editing operations through tables of named cases: a row pairs a closure that
 * performs one edit with the rotation it must give, and expectKnobEdits plays the rows. Each row
 * gets a fresh identifier generator starting at 50, so the modes an edit creates can be written
 * out in advance and stay apart from the sample modes, which are numbered from 1. Results are
 * compared as whole rotations, so an edit that should do nothing is checked against its own input.
 * The last two tests look directly at rotation kinds, the search for a mode switcher and the
 * sensitivity labels.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskUI/Knob/KnobEditing.hpp"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using MaybeRotation = std::optional<KnobRotation>;

// Identifiers numbered like a sequence generator's; the operations' new modes are numbered from 50.
Uuid knobModeID(std::uint64_t number) {
    // A throwaway generator started at the number yields that identifier at once, so
    // knobModeID(50) equals the first one an operation draws in a table row.
    return SequenceUuidGenerator(number).next();
}

// The defaults, sensitivity 1 with acceleration, are what a new volume mode carries in the tables
// below. Rows that expect a new frameStep or history mode spell out their values, because those
// kinds start differently.
KnobMode knobMode(std::uint64_t number, KnobFunction function, double sensitivity = 1,
                  bool accelerates = true) {
    return {knobModeID(number), std::move(function), sensitivity, accelerates};
}
// Serves kinds that need no further argument; a tab style or a pair of key combinations goes
// through the overload above.
KnobMode knobMode(std::uint64_t number, KnobFunctionKind kind, double sensitivity = 1,
                  bool accelerates = true) {
    return knobMode(number, KnobFunction::of(kind), sensitivity, accelerates);
}

// An empty list is allowed and gives a cycle without modes, which several rows use as an edge
// case.
KnobRotation knobCycle(std::vector<KnobMode> modes) {
    return KnobRotation::cycle(std::move(modes));
}

// The samples differ in function and sensitivity, so a mode swapped for another or reset to its
// defaults shows in the comparison. cycleABC copies them and has to come last, since objects at
// namespace scope in one file are initialised in the order of their definitions.
const KnobMode modeA = knobMode(1, KnobFunctionKind::volume);
const KnobMode modeB = knobMode(2, KnobFunctionKind::scrollVertical, 2, false);
const KnobMode modeC = knobMode(3, KnobFunctionKind::zoom, 0.5);
const KnobRotation cycleABC = knobCycle({modeA, modeB, modeC});

std::string describeRotation(const MaybeRotation& rotation) {
    if (!rotation) {
        return "none";
    }
    std::string text = rotation->cycles() ? "modes[" : "fixed[";
    for (const KnobMode& mode : rotation->modes()) {
        // In the usual 8-4-4-4-12 form of a UUID the last group starts at character 24, so only
        // its twelve digits go into the failure message.
        text += mode.id.text().substr(24) + " " + std::string(rawValue(mode.function.kind())) + " " +
                std::to_string(mode.sensitivity) + (mode.accelerates ? " accelerating; " : "; ");
    }
    return text + "]";
}

// The edit receives the generator from the runner instead of owning one, so a row can be described
// before it is played. An empty expected value means that no rotation of the profile's own is
// left.
struct KnobEditCase {
    const char* name;
    std::function<MaybeRotation(UuidGenerator&)> edit;
    MaybeRotation expected;
};

void expectKnobEdits(const std::vector<KnobEditCase>& cases) {
    for (const KnobEditCase& edit : cases) {
        // Made anew for each row: with a shared generator, the identifiers drawn by one row would
        // shift those expected in the next, and rows could not be added or reordered freely.
        SequenceUuidGenerator ids(50);
        const MaybeRotation result = edit.edit(ids);
        EXPECT_EQ(result, edit.expected) << edit.name << ": " << describeRotation(result);
    }
}

TEST(KnobEditingTests, ConvertingBuildsTheChosenKindFromTheOwnOrElseTheInheritedRotation) {
    using enum KnobFunctionKind;
    // The returned closure copies its arguments, because it runs later inside expectKnobEdits,
    // when the parameters of this call no longer exist.
    const auto convert = [](MaybeRotation own, KnobRotationKind kind, MaybeRotation inherited = {},
                            std::optional<Uuid> current = {}) {
        return
            [=](UuidGenerator& ids) { return KnobEditing::converting(own, kind, inherited, current, ids); };
    };
    using enum KnobRotationKind;
    // The two samples test how a match with the factory cycle is found: tab switching has a
    // counterpart there and replaces it, while a custom pair has none, so its row expects six
    // modes.
    const KnobMode tabsWithControl = knobMode(4, KnobFunction::switchTabs(TabSwitchStyle::control), 1.5);
    const KnobMode pair = knobMode(5, KnobFunction::customPair({}, {}));
    // Starting at 50 like the generator of a row gives these factory modes the same identifiers as
    // the ones the operation builds. The remaining modes are expected with their identifiers
    // unchanged, so the one that is dropped still uses up its own.
    SequenceUuidGenerator factoryIDs(50);
    const KnobRotation factory = KnobRotation::factoryModes(factoryIDs);
    const auto factoryMode = [&](std::size_t index) { return factory.modes()[index]; };

    // The own rotation goes before the inherited one. For a fixed result the mode is chosen in
    // steps: the current one if the cycle has it, else the first, else a new default mode. With
    // cycleABC, modeB's identifier gives modeB, number 9 is not found and gives modeA, and an
    // empty cycle gives a new volume mode numbered 50.
    expectKnobEdits({
        {"unset drops the own rotation", convert(cycleABC, unset, cycleABC), std::nullopt},
        {"unset without any", convert({}, unset), std::nullopt},
        {"modes copies an inherited cycle whole", convert({}, modes, knobCycle({modeB, modeA})),
         knobCycle({modeB, modeA})},
        {"modes keeps the own cycle over the inherited", convert(cycleABC, modes, knobCycle({modeB})),
         cycleABC},
        {"modes from nothing is the factory cycle", convert({}, modes), factory},
        {"modes around a fixed volume drops the factory volume", convert(KnobRotation::fixed(modeA), modes),
         knobCycle({modeA, factoryMode(1), factoryMode(2), factoryMode(3), factoryMode(4)})},
        {"modes around a fixed scroll drops the factory scroll", convert(KnobRotation::fixed(modeB), modes),
         knobCycle({modeB, factoryMode(0), factoryMode(2), factoryMode(3), factoryMode(4)})},
        {"modes around tabs with control drops the factory tabs",
         convert(KnobRotation::fixed(tabsWithControl), modes),
         knobCycle({tabsWithControl, factoryMode(0), factoryMode(1), factoryMode(2), factoryMode(3)})},
        {"modes around a custom pair keeps all five", convert({}, modes, KnobRotation::fixed(pair)),
         knobCycle({pair, factoryMode(0), factoryMode(1), factoryMode(2), factoryMode(3), factoryMode(4)})},
        {"fixed from nothing is the default mode", convert({}, fixed),
         KnobRotation::fixed(knobMode(50, volume))},
        {"fixed keeps a fixed rotation", convert(KnobRotation::fixed(modeC), fixed, cycleABC),
         KnobRotation::fixed(modeC)},
        {"fixed keeps the current mode", convert(cycleABC, fixed, {}, modeB.id), KnobRotation::fixed(modeB)},
        {"fixed of an inherited cycle keeps its current mode", convert({}, fixed, cycleABC, modeC.id),
         KnobRotation::fixed(modeC)},
        {"fixed with a current mode not in the cycle takes the first",
         convert(cycleABC, fixed, {}, knobModeID(9)), KnobRotation::fixed(modeA)},
        {"fixed without a current mode takes the first", convert(cycleABC, fixed),
         KnobRotation::fixed(modeA)},
        {"fixed of an empty cycle is the default mode", convert(knobCycle({}), fixed, {}, modeA.id),
         KnobRotation::fixed(knobMode(50, volume))},
    });
}

TEST(KnobEditingTests, AddingRemovingAndChangingModesKeepTheCycleWithinItsBounds) {
    using enum KnobFunctionKind;
    // Eleven is one short of the limit of twelve that the first two rows test. The modes may all
    // share one function, since they are told apart by their identifiers.
    std::vector<KnobMode> eleven;
    for (std::uint64_t number = 1; number <= 11; ++number) {
        eleven.push_back(knobMode(number, volume));
    }
    std::vector<KnobMode> twelve = eleven;
    // The mode that adding must append: number 50 is the first one drawn in the row, and 0.5
    // without acceleration is how a new frameStep mode starts.
    twelve.push_back(knobMode(50, KnobFunction::of(frameStep), 0.5, false));
    const auto add = [](KnobFunctionKind kind, KnobRotation rotation) {
        return [=](UuidGenerator& ids) { return KnobEditing::adding(KnobFunction::of(kind), rotation, ids); };
    };
    // Fits edits that create no mode into the same table by ignoring the generator. The closures
    // passed in capture by reference, which holds because the table is played before this test's
    // locals end.
    const auto fixedEdit = [](std::function<KnobRotation()> edit) {
        return [=](UuidGenerator&) { return edit(); };
    };
    // Its settings differ from those of a new volume mode, so the row that changes its function to
    // volume can tell kept settings from fresh ones.
    const KnobMode frame = knobMode(6, frameStep, 0.5, false);
    const Uuid unknown = knobModeID(9);

    // Removing never takes the last mode of a cycle, and an identifier that is not there changes
    // nothing. Sensitivity is held between 0.25 and 3: 0.1 becomes 0.25 and 5 becomes 3, while the
    // mode's acceleration stays as it was.
    expectKnobEdits({
        {"adding to eleven makes twelve", add(frameStep, knobCycle(eleven)), knobCycle(twelve)},
        {"adding to twelve changes nothing", add(volume, knobCycle(twelve)), knobCycle(twelve)},
        {"adding to a fixed mode makes a cycle of two", add(history, KnobRotation::fixed(modeA)),
         knobCycle({modeA, knobMode(50, history, 1, false)})},
        {"adding to an empty cycle", add(volume, knobCycle({})), knobCycle({knobMode(50, volume)})},
        {"removing one of three", fixedEdit([&] { return KnobEditing::removing(modeB.id, cycleABC); }),
         knobCycle({modeA, modeC})},
        {"removing the last but one",
         fixedEdit([&] { return KnobEditing::removing(modeA.id, knobCycle({modeA, modeB})); }),
         knobCycle({modeB})},
        {"removing the only mode",
         fixedEdit([&] { return KnobEditing::removing(modeA.id, knobCycle({modeA})); }), knobCycle({modeA})},
        {"removing from a fixed rotation",
         fixedEdit([&] { return KnobEditing::removing(modeA.id, KnobRotation::fixed(modeA)); }),
         KnobRotation::fixed(modeA)},
        {"removing an unknown mode", fixedEdit([&] { return KnobEditing::removing(unknown, cycleABC); }),
         cycleABC},
        {"sensitivity below the bounds",
         fixedEdit([&] { return KnobEditing::settingSensitivity(0.1, modeB.id, cycleABC); }),
         knobCycle({modeA, knobMode(2, scrollVertical, 0.25, false), modeC})},
        {"sensitivity above the bounds",
         fixedEdit([&] { return KnobEditing::settingSensitivity(5, modeB.id, cycleABC); }),
         knobCycle({modeA, knobMode(2, scrollVertical, 3, false), modeC})},
        {"sensitivity that is no number", fixedEdit([&] {
             // Every comparison with NaN is false, so a plain clamp would hand it on unchanged.
             // The row expects the neutral 1, not modeC's former 0.5.
             return KnobEditing::settingSensitivity(std::numeric_limits<double>::quiet_NaN(), modeC.id,
                                                    cycleABC);
         }),
         knobCycle({modeA, modeB, knobMode(3, zoom)})},
        {"sensitivity of a fixed mode", fixedEdit([&] {
             // Settings can be changed on a fixed rotation too, and it must stay fixed instead of
             // turning into a cycle of one.
             return KnobEditing::settingSensitivity(1.5, modeA.id, KnobRotation::fixed(modeA));
         }),
         KnobRotation::fixed(knobMode(1, volume, 1.5))},
        {"sensitivity of another mode than the fixed one", fixedEdit([&] {
             // The identifier has to match even though a fixed rotation has just one mode to
             // choose from.
             return KnobEditing::settingSensitivity(1.5, modeB.id, KnobRotation::fixed(modeA));
         }),
         KnobRotation::fixed(modeA)},
        {"acceleration", fixedEdit([&] { return KnobEditing::settingAccelerates(true, modeB.id, cycleABC); }),
         knobCycle({modeA, knobMode(2, scrollVertical, 2, true), modeC})},
        {"a new function keeps the mode's settings", fixedEdit([&] {
             // Only the function is replaced: identifier 6, sensitivity 0.5 and the missing
             // acceleration are all expected again.
             return KnobEditing::settingFunction(KnobFunction::of(volume), frame.id,
                                                 KnobRotation::fixed(frame));
         }),
         KnobRotation::fixed(knobMode(6, volume, 0.5, false))},
        {"a change reaches every mode of the identifier", fixedEdit([&] {
             // modeA stands first and last under one identifier, so an update that stopped at the
             // first match would fail here. The closure gets a copy and returns the changed mode;
             // modeB between them stays as it is.
             return KnobEditing::updating(modeA.id, knobCycle({modeA, modeB, modeA}), [](KnobMode changed) {
                 changed.accelerates = false;
                 return changed;
             });
         }),
         knobCycle({knobMode(1, volume, 1, false), modeB, knobMode(1, volume, 1, false)})},
    });
}

TEST(KnobEditingTests, MovingStopsAtEitherEndAndCanMoveTellsExactlyWhenItMoves) {
    const auto move = [](const Uuid& id, int offset, KnobRotation rotation) {
        return [=](UuidGenerator&) { return KnobEditing::moving(id, offset, rotation); };
    };
    // The target position is held to the ends of the cycle and the other modes close up in their
    // old order. modeA at index 0 moved by 5 lands at index 2; modeB at index 1 moved by -2 aims
    // at -1 and lands at 0.
    expectKnobEdits({
        {"first down one", move(modeA.id, 1, cycleABC), knobCycle({modeB, modeA, modeC})},
        {"first down past the end", move(modeA.id, 5, cycleABC), knobCycle({modeB, modeC, modeA})},
        {"last up one", move(modeC.id, -1, cycleABC), knobCycle({modeA, modeC, modeB})},
        {"middle up past the start", move(modeB.id, -2, cycleABC), knobCycle({modeB, modeA, modeC})},
        {"first up", move(modeA.id, -1, cycleABC), cycleABC},
        {"last down", move(modeC.id, 1, cycleABC), cycleABC},
        {"unknown mode", move(knobModeID(9), 1, cycleABC), cycleABC},
        {"fixed rotation", move(modeA.id, 1, KnobRotation::fixed(modeA)), KnobRotation::fixed(modeA)},
    });

    // Four rotations, four identifiers and five offsets make 80 combinations, among them offset 0,
    // a single mode, an empty cycle and an unknown identifier. The two functions have to agree in
    // each, so a change to the limits of one needs the same change in the other.
    for (const KnobRotation& rotation :
         {cycleABC, knobCycle({modeA}), knobCycle({}), KnobRotation::fixed(modeA)}) {
        for (const Uuid& id : {modeA.id, modeB.id, modeC.id, knobModeID(9)}) {
            for (int offset = -2; offset <= 2; ++offset) {
                EXPECT_EQ(KnobEditing::canMove(id, offset, rotation),
                          KnobEditing::moving(id, offset, rotation) != rotation)
                    << describeRotation(rotation) << " " << id.text() << " by " << offset;
            }
        }
    }
}

TEST(KnobEditingTests, TheKindOfARotationAndWhetherAnyKeySwitchesModes) {
    EXPECT_EQ(knobRotationKind(std::nullopt), KnobRotationKind::unset);
    EXPECT_EQ(knobRotationKind(KnobRotation::fixed(modeA)), KnobRotationKind::fixed);
    // A cycle without modes still counts as a cycle; only a missing rotation is unset.
    EXPECT_EQ(knobRotationKind(knobCycle({})), KnobRotationKind::modes);
    EXPECT_EQ(fromRaw<KnobRotationKind>("unset"), KnobRotationKind::unset);
    // Raw names are matched with their case, so a capital letter finds nothing.
    EXPECT_EQ(fromRaw<KnobRotationKind>("Fixed"), std::nullopt);

    ResolvedBindings bindings;
    EXPECT_FALSE(KnobEditing::hasModeSwitcher(bindings));
    // The key table is indexed by the numeric value of the control. One key bound to the next mode
    // is enough for the answer to turn true.
    bindings.keys[static_cast<std::size_t>(KeyControl::f3)] = {Action::knobNextMode(),
                                                               BindingSource::profile(knobModeID(40))};
    EXPECT_TRUE(KnobEditing::hasModeSwitcher(bindings));
}

TEST(KnobEditingTests, SensitivityLabelsRoundToTwoDecimalsWithTheLanguagesDecimalMark) {
    struct Case {
        double value;
        const char* portuguese;
        const char* english;
    };
    // Trailing zeros and an idle decimal mark are dropped, so 2.999 rounds to 3.00 and reads 3×.
    // The value 0.125 is exact in binary and lies right on the half; it must go up to 0.13, where
    // rounding half to even would give 0.12.
    const std::vector<Case> cases = {
        {1.0, "1×", "1×"},   {1.5, "1,5×", "1.5×"},     {0.25, "0,25×", "0.25×"},  {1.25, "1,25×", "1.25×"},
        {2.999, "3×", "3×"}, {0.5, "0,5×", "0.5×"},     {0.125, "0,13×", "0.13×"}, {2.1, "2,1×", "2.1×"},
        {3.0, "3×", "3×"},   {0.994, "0,99×", "0.99×"},
    };
    // Inside this loop modeC is the table row and hides the knob mode of the same name.
    for (const Case& modeC : cases) {
        EXPECT_EQ(KnobEditing::sensitivityLabel(modeC.value, AppLanguage::portuguese), modeC.portuguese)
            << modeC.value;
        // Spanish writes a decimal comma as well, so it shares the Portuguese column.
        EXPECT_EQ(KnobEditing::sensitivityLabel(modeC.value, AppLanguage::spanish), modeC.portuguese)
            << modeC.value;
        EXPECT_EQ(KnobEditing::sensitivityLabel(modeC.value, AppLanguage::english), modeC.english)
            << modeC.value;
    }
}

} // namespace
} // namespace kestrune
