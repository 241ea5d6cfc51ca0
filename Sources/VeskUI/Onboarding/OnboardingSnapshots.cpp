/*
 * Describes the onboarding screens to be captured as snapshots, one table row for each. A row
 * pairs a name with a configuration, a permission status and a step, and onboardingScreen() turns
 * it into a closure that builds a preview store and an OnboardingView over it. Nothing is built
 * until that closure runs with its context.
 */
#include "VeskUI/Onboarding/OnboardingSnapshots.hpp"

#include "VeskUI/AppStore.hpp"
#include "VeskUI/Onboarding/OnboardingView.hpp"
#include "VeskUI/PreviewAppStore.hpp"
#include "VeskUI/PreviewServices.hpp"

namespace kestrune {

namespace {

constexpr QSize onboardingScreenSize(1120, 720);

enum class OnboardingFixture { factory, sample, detected };

struct OnboardingScreenRow {
    std::string_view name;
    OnboardingFixture configuration;
    AppStatus status;
    OnboardingStep step;
};

// Each status adds one grant to the one before: none set, then Input Monitoring, then
// Accessibility too. Fields not named keep the defaults of AppStatus.
constexpr AppStatus notAsked{};
constexpr AppStatus accessibilityNotAsked{.inputMonitoring = PermissionStatus::granted};
constexpr AppStatus onboardingDisconnected{.inputMonitoring = PermissionStatus::granted,
                                           .accessibility = PermissionStatus::granted};

SnapshotScreen onboardingScreen(const OnboardingScreenRow& row) {
    // The closure takes the row by value, since it runs after the local table in screens() is
    // gone.
    return {std::string(row.name), onboardingScreenSize,
            [row](SnapshotContext& context) {
                // The detected fixture starts from the factory configuration as well; it differs
                // only by the key activity posted below.
                Configuration configuration = row.configuration == OnboardingFixture::sample
                                                  ? sampleConfiguration(context.ids)
                                                  : Configuration::factory(context.ids);
                auto preview = std::make_shared<PreviewAppStore>(PreviewAppStore::make(
                    std::move(configuration), context.mainLoop, context.ids, row.status));
                // The view works on the preview's store by reference, so the preview is returned
                // together with it and has to live as long.
                auto view = std::make_unique<OnboardingView>(*preview->store, row.step);
                if (row.configuration == OnboardingFixture::detected) {
                    // Once the step is on screen: coming on screen starts detection afresh.
                    context.mainLoop.post([store = preview->store.get()] {
                        store->noteActivity({0x3554, 0xFA09, "2.4G Wireless Receiver"});
                    });
                }
                return SnapshotView{preview, std::move(view)};
            },
            true};
}

} // namespace

std::vector<SnapshotScreen> OnboardingSnapshots::screens() {
    const OnboardingStep accessibility = OnboardingStep::permission(AppPermission::accessibility);
    const OnboardingStep inputMonitoring = OnboardingStep::permission(AppPermission::inputMonitoring);
    // Some rows differ in a single value: permission-missing and permission-prerequisite share a
    // status and differ by step, device-waiting and device-detected share both and differ by
    // fixture.
    const OnboardingScreenRow rows[] = {
        {"onboarding-welcome", OnboardingFixture::factory, notAsked, OnboardingStep::welcome()},
        {"onboarding-permission-missing", OnboardingFixture::factory, notAsked, accessibility},
        {"onboarding-permission-prerequisite", OnboardingFixture::factory, notAsked, inputMonitoring},
        {"onboarding-permission-granted", OnboardingFixture::factory, accessibilityNotAsked, inputMonitoring},
        {"onboarding-device-waiting", OnboardingFixture::factory, onboardingDisconnected,
         OnboardingStep::device()},
        {"onboarding-device-detected", OnboardingFixture::detected, onboardingDisconnected,
         OnboardingStep::device()},
        {"onboarding-device-no-permission", OnboardingFixture::factory, notAsked, OnboardingStep::device()},
        {"onboarding-done", OnboardingFixture::sample, allGoodAppStatus(), OnboardingStep::done()},
        {"onboarding-done-pending", OnboardingFixture::factory, accessibilityNotAsked,
         OnboardingStep::done()},
    };
    std::vector<SnapshotScreen> screens;
    for (const OnboardingScreenRow& row : rows) {
        screens.push_back(onboardingScreen(row));
    }
    return screens;
}

} // namespace kestrune
