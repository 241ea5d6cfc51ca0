/*
 * Checks that the store's stash holds one cycle for each profile: a fixed rotation offered later
 * leaves the kept cycle in place, and removing a profile empties its entry alone.
 */
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskUI/Profiles/KnobCycleStash.hpp"

namespace kestrune {
namespace {

TEST_F(AppStoreTest, TheKnobCycleStashKeepsOneCycleAProfileAndForgetsARemovedProfile) {
    KnobCycleStash& stash = store->profiles().knobCycles();
    const KnobRotation globalCycle = KnobRotation::factoryModes(ids);
    const KnobRotation editorCycle =
        KnobRotation::cycle({KnobMode{ids.next(), KnobFunction::of(KnobFunctionKind::zoom), 1, true}});
    stash.keep(globalID, globalCycle);
    stash.keep(editorID, editorCycle);
    // A fixed function is no cycle to bring back: the kept one stays.
    stash.keep(editorID, KnobRotation::fixed(editorCycle.modes().front()));
    EXPECT_EQ(stash.kept(globalID), globalCycle);
    EXPECT_EQ(stash.kept(editorID), editorCycle);

    // The stash is told nothing directly here, so its entry has to go as part of the profile's
    // removal.
    store->profiles().removeProfile(editorID);
    EXPECT_EQ(stash.kept(editorID), std::nullopt);
    EXPECT_EQ(stash.kept(globalID), globalCycle);
}

} // namespace
} // namespace kestrune
