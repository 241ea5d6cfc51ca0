/*
 * Turns a table of rows into the design screens of the onboarding. A row names its screen and
 * picks a kind of store, an app status and the step to open on; its builder later makes that store
 * and an onboarding view over it. Rows for a detected device also post a device activity to the
 * main loop once the view has been made. The screens keep the order of the table.
 */
#include "VeskUI/Snapshots/OnboardingSnapshots.hpp"

#include "VeskUI/Onboarding/Views/OnboardingView.hpp"
#include "VeskUI/Snapshots/SecondaryFixtures.hpp"
#include "VeskUI/Store/AppStore.hpp"

namespace kestrune {

namespace {

constexpr QSize onboardingScreenSize(1120, 720);

// Chooses which SecondaryFixtures function makes the store in onboardingStore.
enum class OnboardingFixture { factory, sample, detected };

struct OnboardingScreenRow {
    std::string_view name;
    OnboardingFixture configuration;
    AppStatus status;
    OnboardingStep step;
};

// The status is passed on for `factory` and `sample` only. For `detected` the fixture takes just
// the context, so the status written in such a row has no effect.
PreviewAppStore onboardingStore(SnapshotContext& context, const OnboardingScreenRow& row) {
    switch (row.configuration) {
    case OnboardingFixture::factory:
        return SecondaryFixtures::factory(context, row.status);
    case OnboardingFixture::sample:
        return SecondaryFixtures::sample(context, row.status);
    case OnboardingFixture::detected:
        return SecondaryFixtures::firstRunWithDetectedDevice(context);
    }
    // Reaching this is undefined behaviour, so a new enumerator needs its own returning case
    // above.
    std::unreachable();
}

SnapshotScreen onboardingScreen(const OnboardingScreenRow& row) {
    // The row is captured by value: the table in screens() is a local array, gone by the time the
    // builder runs.
    return {std::string(row.name), onboardingScreenSize, [row](SnapshotContext& context) {
                auto preview = std::make_shared<PreviewAppStore>(onboardingStore(context, row));
                auto view = std::make_unique<OnboardingView>(preview->store->onboarding(), row.step);
                if (row.configuration == OnboardingFixture::detected) {
                    // Again once the step is on screen: coming on screen starts detection afresh.
                    context.mainLoop.post([store = preview->store.get()] {
                        // The task holds a bare pointer to the store, so the preview returned
                        // below must still be alive when the loop runs it.
                        store->device().noteActivity(SecondaryFixtures::receiver());
                    });
                }
                return SnapshotView{preview, std::move(view)};
            }};
}

} // namespace

std::vector<SnapshotScreen> OnboardingSnapshots::screens() {
    using Fixtures = SecondaryFixtures;
    using enum OnboardingFixture;
    const OnboardingStep accessibility = OnboardingStep::permission(AppPermission::accessibility);
    const OnboardingStep inputMonitoring = OnboardingStep::permission(AppPermission::inputMonitoring);
    const OnboardingScreenRow rows[] = {
        {"onboarding-welcome", factory, Fixtures::notAsked, OnboardingStep::welcome()},
        {"onboarding-permission-missing", factory, Fixtures::notAsked, accessibility},
        {"onboarding-permission-prerequisite", factory, Fixtures::notAsked, inputMonitoring},
        {"onboarding-permission-granted", factory, Fixtures::accessibilityNotAsked, inputMonitoring},
        {"onboarding-device-waiting", factory, Fixtures::disconnected, OnboardingStep::device()},
        {"onboarding-device-detected", detected, Fixtures::disconnected, OnboardingStep::device()},
        {"onboarding-device-no-permission", factory, Fixtures::notAsked, OnboardingStep::device()},
        {"onboarding-done", sample, allGoodAppStatus(), OnboardingStep::done()},
        {"onboarding-done-pending", factory, Fixtures::accessibilityNotAsked, OnboardingStep::done()},
    };
    std::vector<SnapshotScreen> screens;
    // Adding a screen takes only a new row in the table, as the loop carries no special cases.
    for (const OnboardingScreenRow& row : rows) {
        screens.push_back(onboardingScreen(row));
    }
    return screens;
}

} // namespace kestrune
