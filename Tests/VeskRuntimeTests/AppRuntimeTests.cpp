#include "Platform/Values/UuidGenerator.hpp"
#include "SavingServices.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/Resolution/ResolvedBindings.hpp"
#include "VeskRuntime/AppRuntime.hpp"

#include <gtest/gtest.h>
#include <span>

namespace kestrune {
namespace {

const AppReference editorApp{"org.example.Editor", "Editor"};

// The factory configuration and an app profile that turns F1 off and inherits the knob.
struct AppRuntimeTest : ::testing::Test {
    SequenceUuidGenerator ids;
    Configuration initial = withEditorProfile(Configuration::factory(ids));
    Uuid globalID = initial.globalProfile().id;
    SavingServices services;
    AppRuntime runtime{initial, services};

    Configuration withEditorProfile(Configuration configuration) {
        Profile editor;
        editor.id = ids.next();
        editor.kind = ProfileKind::app(editorApp);
        editor.keys[KeyControl::f1] = Action::disabled();
        configuration.profiles.push_back(editor);
        return configuration;
    }
};

TEST_F(AppRuntimeTest, TheLiveBindingsAreThoseOfTheProfileInForceForTheFrontmostApp) {
    EXPECT_EQ(runtime.liveBindings().activeProfileID, globalID);
    EXPECT_EQ(runtime.liveBindings().action(KeyControl::f1), Action::original());

    runtime.frontmostApp.set(editorApp);
    EXPECT_EQ(runtime.liveBindings().action(KeyControl::f1), Action::disabled());

    runtime.frontmostApp.set(AppReference{"org.example.Other", "Other"});
    EXPECT_EQ(runtime.liveBindings().action(KeyControl::f1), Action::original());
}

TEST_F(AppRuntimeTest, TheCurrentKnobModeFollowsTheModeStateOfTheRotationInForce) {
    // The factory global profile steps through modes; the app profile inherits them.
    const ResolvedBindings live = runtime.liveBindings();
    ASSERT_TRUE(live.rotation.has_value());
    const std::span<const KnobMode> modes = live.rotation->value.modes();
    ASSERT_GE(modes.size(), 2u);
    EXPECT_EQ(runtime.currentKnobMode(), modes.front());

    KnobModeState state;
    state.currentModeByOwner[globalID] = modes[1].id;
    runtime.modeState.set(state);
    runtime.frontmostApp.set(editorApp);
    EXPECT_EQ(runtime.currentKnobMode(), modes[1]);

    runtime.configuration().apply(
        [&](const Configuration& current) { return settingKnobRotation(current, std::nullopt, globalID); });
    EXPECT_EQ(runtime.currentKnobMode(), std::nullopt);
}

} // namespace
} // namespace kestrune
