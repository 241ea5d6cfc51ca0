/*
 * Checks how an AppNamePolicy picks the name for an app and how naming() applies that choice to
 * whole configurations. Each policy pairs a lookup from bundle ID to installed name with a flag
 * that says whether the declared name may stand in when the lookup finds nothing. The first test
 * asks the policy directly, and the later ones run sample() through naming() and compare the
 * result with the original.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/AppNamePolicy.hpp"

#include <gtest/gtest.h>
#include <map>

namespace kestrune {
namespace {

// The declared name differs from the "Editor" that the default lookup returns, so a result shows
// which of the two names won.
const AppReference installedApp{"com.example.editor", "Declared Editor"};
const AppReference missingApp{"com.example.gone", "Gone"};
const AppReference otherMissing{"com.example.other", "Other"};

AppNamePolicy policy(bool trusts,
                     std::map<std::string, std::string> installed = {{"com.example.editor", "Editor"}}) {
    return AppNamePolicy{[installed](const std::string& bundleID) -> std::optional<std::string> {
                             const auto found = installed.find(bundleID);
                             if (found == installed.end()) {
                                 return std::nullopt;
                             }
                             return found->second;
                         },
                         trusts};
}

TEST(AppNamePolicyTests, InstalledNameThenTrustThenIdentifier) {
    for (const bool trusts : {true, false}) {
        EXPECT_EQ(policy(trusts).named(installedApp), (AppReference{"com.example.editor", "Editor"}));
    }
    // With no installed name the flag decides: true keeps the declared "Gone", false replaces it
    // with the bundle ID.
    EXPECT_EQ(policy(true).named(missingApp), missingApp);
    EXPECT_EQ(policy(false).named(missingApp), (AppReference{"com.example.gone", "com.example.gone"}));
    // An empty installed name is still a found value, so it wins over the fallback to the bundle
    // ID.
    EXPECT_EQ(policy(false, {{"com.example.gone", ""}}).named(missingApp),
              (AppReference{"com.example.gone", ""}));
}

// A configuration naming apps in every place a name can stand.
Configuration sample() {
    SequenceUuidGenerator ids;
    Configuration configuration = Configuration::factory(ids);
    configuration.profiles.front().keys.emplace(KeyControl::f1, Action::openApp(missingApp));
    Profile group;
    group.id = ids.next();
    group.kind = ProfileKind::custom({missingApp, installedApp, otherMissing});
    group.keys.emplace(KeyControl::f2, Action::openApp(installedApp));
    // The typed text equals missingApp's declared name, which would expose a renaming that matched
    // on text instead of on app references.
    group.keys.emplace(KeyControl::f3, Action::typeText("Gone"));
    configuration.profiles.push_back(group);
    Routine routine;
    routine.id = ids.next();
    routine.name = "Morning";
    // The URL steps come without and with an app, so both states of the optional reference pass
    // through naming().
    routine.steps = {RoutineStep::OpenApp{installedApp},
                     RoutineStep::OpenURLs{{"https://example.com"}, std::nullopt},
                     RoutineStep::OpenURLs{{"https://example.com"}, otherMissing}, RoutineStep::Wait{1.0}};
    configuration.routines.push_back(routine);
    return configuration;
}

TEST(AppNamePolicyTests, NamesEveryAppOfAConfiguration) {
    const Configuration original = sample();
    const Configuration named = naming(original, policy(false));

    const Profile& global = named.profiles[0];
    EXPECT_TRUE(global.isGlobal());
    EXPECT_EQ(global.keys.at(KeyControl::f1), Action::openApp({"com.example.gone", "com.example.gone"}));

    const Profile& group = named.profiles[1];
    EXPECT_EQ(group.kind, ProfileKind::custom({{"com.example.gone", "com.example.gone"},
                                               {"com.example.editor", "Editor"},
                                               {"com.example.other", "com.example.other"}}));
    EXPECT_EQ(group.keys.at(KeyControl::f2), Action::openApp({"com.example.editor", "Editor"}));
    EXPECT_EQ(group.keys.at(KeyControl::f3), Action::typeText("Gone"));

    const std::vector<RoutineStep>& steps = named.routines[0].steps;
    EXPECT_EQ(steps[0], RoutineStep(RoutineStep::OpenApp{{"com.example.editor", "Editor"}}));
    EXPECT_EQ(steps[1], original.routines[0].steps[1]);
    EXPECT_EQ(steps[2],
              RoutineStep(RoutineStep::OpenURLs{{"https://example.com"},
                                                AppReference{"com.example.other", "com.example.other"}}));
    EXPECT_EQ(steps[3], original.routines[0].steps[3]);

    // Everything else is kept, and naming again changes nothing.
    Configuration expected = original;
    // Only the two lists that hold app references are taken from the result; a change in another
    // compared field would make the check fail.
    expected.profiles = named.profiles;
    expected.routines = named.routines;
    EXPECT_EQ(named, expected);
    // The second pass is stable because a name set to the bundle ID is derived again from the
    // unchanged bundle ID.
    EXPECT_EQ(naming(named, policy(false)), named);
}

TEST(AppNamePolicyTests, DeclaredPolicyLeavesEverythingAsItIs) {
    const Configuration original = sample();
    EXPECT_EQ(naming(original, AppNamePolicy::declared()), original);
    EXPECT_EQ(naming(original.profiles[1], AppNamePolicy::declared()), original.profiles[1]);
}

} // namespace
} // namespace kestrune
