/*
 * Checks the decisions behind the onboarding as plain functions of their input: where it opens,
 * how the steps follow one another, what the footer button says, and what the permission, keyboard
 * and recap steps show. Permission status, the configured keyboard and the detected one go in, and
 * comparable values come out, so most tests are tables of cases. Whether a step lets the user
 * proceed or merely skip is decided by its content and then turned into the button's look.
 * Expected texts are Portuguese, so the tests count on that being the language in force.
 */
#include "VeskUI/Onboarding/OnboardingFlow.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using enum PermissionStatus;

const OnboardingStep accessibilityStep = OnboardingStep::permission(AppPermission::accessibility);
const OnboardingStep inputStep = OnboardingStep::permission(AppPermission::inputMonitoring);

AppStatus onboardingStatus(PermissionStatus accessibility, PermissionStatus inputMonitoring) {
    // The arguments come accessibility first, but the initializers have to follow the struct's
    // order, input monitoring first. Both have the same type, so swapping them in a call would
    // still compile.
    return {.inputMonitoring = inputMonitoring, .accessibility = accessibility};
}

TEST(OnboardingFlowTests, OpensAtTheStepThatFitsWhatIsInPlace) {
    struct Case {
        AppStatus status;
        bool hasDevice;
        OnboardingStep expected;
    };
    // With neither permission granted it opens at the welcome, even when a device is configured.
    // With one granted it opens at the missing one: granted and unknown leads to the input step,
    // denied and granted to the accessibility step. With both granted, only the device decides
    // between choosing one and being done.
    const Case cases[] = {
        {onboardingStatus(denied, unknown), false, OnboardingStep::welcome()},
        {onboardingStatus(denied, denied), true, OnboardingStep::welcome()},
        {onboardingStatus(granted, unknown), false, inputStep},
        {onboardingStatus(denied, granted), true, accessibilityStep},
        {onboardingStatus(granted, granted), false, OnboardingStep::device()},
        {onboardingStatus(granted, granted), true, OnboardingStep::done()},
    };
    for (const Case& example : cases) {
        EXPECT_EQ(OnboardingFlow::initialStep(example.status, example.hasDevice), example.expected)
            << example.expected.shortTitle();
    }
}

TEST(OnboardingFlowTests, WalksTheWholeListAndStopsAtBothEnds) {
    std::vector<OnboardingStep> forward{OnboardingStep::welcome()};
    // The walk ends only when the last step has no successor; a cycle in the order would keep this
    // loop running forever.
    while (const auto next = OnboardingFlow::next(forward.back())) {
        forward.push_back(*next);
    }
    EXPECT_EQ(forward,
              (std::vector<OnboardingStep>(OnboardingFlow::steps().begin(), OnboardingFlow::steps().end())));
    // Comparing with the flow's own list proves the walk is complete, and this literal list pins
    // the order itself, which the first comparison would let change unnoticed.
    EXPECT_EQ(forward, (std::vector{OnboardingStep::welcome(), accessibilityStep, inputStep,
                                    OnboardingStep::device(), OnboardingStep::done()}));
    EXPECT_EQ(OnboardingFlow::previous(inputStep), accessibilityStep);
    EXPECT_EQ(OnboardingFlow::previous(OnboardingStep::done()), OnboardingStep::device());
    EXPECT_EQ(OnboardingFlow::previous(OnboardingStep::welcome()), std::nullopt);
    EXPECT_EQ(OnboardingFlow::next(OnboardingStep::done()), std::nullopt);
    // Positions count from 1, so the third step gives 3 and the last of the five gives 5.
    EXPECT_EQ(OnboardingFlow::position(OnboardingStep::welcome()), 1);
    EXPECT_EQ(OnboardingFlow::position(inputStep), 3);
    EXPECT_EQ(OnboardingFlow::position(OnboardingStep::done()), 5);
    EXPECT_EQ(inputStep.shortTitle(), "Permissão do receptor");
}

TEST(OnboardingFlowTests, TheAdvanceButtonProceedsProminentlyOrSkipsQuietly) {
    struct Case {
        OnboardingStep step;
        OnboardingAdvance advance;
        OnboardingFooterLook look;
    };
    // The device step appears with both kinds of advance, which shows that the advance, not the
    // step, sets the two flags. When skipping, the step picks the wording: a permission is left
    // ungranted, a device is chosen later.
    const Case cases[] = {
        {accessibilityStep, OnboardingAdvance::proceed, {"Continuar", true, true}},
        {OnboardingStep::device(), OnboardingAdvance::proceed, {"Continuar", true, true}},
        {inputStep, OnboardingAdvance::skip, {"Continuar sem permitir", false, false}},
        {OnboardingStep::device(), OnboardingAdvance::skip, {"Escolher depois", false, false}},
    };
    for (const Case& example : cases) {
        EXPECT_EQ(OnboardingFooterLook::of(example.step, example.advance), example.look);
    }
}

TEST(OnboardingFlowTests, APermissionStepShowsTheGrantTheWayBackOrTheRequest) {
    using Kind = OnboardingPermissionContent::Kind;
    struct Case {
        AppStatus status;
        AppPermission permission;
        OnboardingPermissionContent content;
    };
    // The order of the checks matters. A permission already granted shows as granted even while
    // the other is denied. Otherwise input monitoring first points back to accessibility if that
    // is not granted, and only then makes its own request. The flag tells whether the permission
    // asked about was denied, not its prerequisite: accessibility denied with input unknown gives
    // false, accessibility unknown with input denied gives true.
    const Case cases[] = {
        {onboardingStatus(granted, denied),
         AppPermission::accessibility,
         {Kind::granted, std::nullopt, false, OnboardingAdvance::proceed}},
        {onboardingStatus(denied, granted),
         AppPermission::inputMonitoring,
         {Kind::granted, std::nullopt, false, OnboardingAdvance::proceed}},
        {onboardingStatus(denied, unknown),
         AppPermission::inputMonitoring,
         {Kind::prerequisite, AppPermission::accessibility, false, OnboardingAdvance::skip}},
        {onboardingStatus(unknown, denied),
         AppPermission::inputMonitoring,
         {Kind::prerequisite, AppPermission::accessibility, true, OnboardingAdvance::skip}},
        {onboardingStatus(granted, denied),
         AppPermission::inputMonitoring,
         {Kind::request, std::nullopt, true, OnboardingAdvance::skip}},
        {onboardingStatus(granted, unknown),
         AppPermission::inputMonitoring,
         {Kind::request, std::nullopt, false, OnboardingAdvance::skip}},
        {onboardingStatus(denied, denied),
         AppPermission::accessibility,
         {Kind::request, std::nullopt, true, OnboardingAdvance::skip}},
    };
    for (const Case& example : cases) {
        EXPECT_EQ(OnboardingPermissionContent::of(example.status, example.permission), example.content);
    }
}

TEST(OnboardingFlowTests, TheKeyboardStepConfirmsTheConfiguredOrTheDetectedKeyboard) {
    const DeviceSummary receiver{0x3554, 0xFA09, "2.4G Wireless Receiver", "", "", true, false};
    const DeviceSummary other{0x046D, 0xC52B, "Other", "", "", true, false};
    const std::vector<DeviceSummary> listed{other, receiver};
    const ActiveDevice receiverPressed{0x3554, 0xFA09, "2.4G Wireless Receiver"};
    const DeviceIdentity unlisted{0x1111, 0x2222, "Gone"};
    struct Case {
        std::string_view name;
        std::optional<DeviceIdentity> configured;
        std::optional<ActiveDevice> detected;
        std::optional<DeviceSummary> confirmed;
        OnboardingAdvance advance;
        std::optional<DeviceIdentity> stored;
    };
    // A configured keyboard that is listed beats a detected one; if it is unlisted, the detected
    // one is confirmed and stored in its place. With an unlisted one and no detection there is
    // nothing to confirm, yet the user may proceed, because a configuration exists. Something is
    // stored only when the confirmed device differs from the configured one by its ids: 0x3554 and
    // 0xFA09 under the name My R38 still count as the receiver, so the user's own name is not
    // overwritten.
    const Case cases[] = {
        {"configured and listed wins over a detected one", other.identity(), receiverPressed, other,
         OnboardingAdvance::proceed, std::nullopt},
        {"nothing configured, one detected", std::nullopt, receiverPressed, receiver,
         OnboardingAdvance::proceed, receiver.identity()},
        {"configured but unlisted, one detected", unlisted, receiverPressed, receiver,
         OnboardingAdvance::proceed, receiver.identity()},
        {"configured but unlisted, none detected", unlisted, std::nullopt, std::nullopt,
         OnboardingAdvance::proceed, std::nullopt},
        {"nothing at all", std::nullopt, std::nullopt, std::nullopt, OnboardingAdvance::skip, std::nullopt},
        {"a name of its own alone writes nothing", DeviceIdentity{0x3554, 0xFA09, "My R38"}, receiverPressed,
         receiver, OnboardingAdvance::proceed, std::nullopt},
    };
    for (const Case& example : cases) {
        const OnboardingDeviceChoice choice =
            OnboardingDeviceChoice::of(listed, example.configured, example.detected);
        EXPECT_EQ(choice.deviceToConfirm, example.confirmed) << example.name;
        EXPECT_EQ(choice.advance(), example.advance) << example.name;
        // The configured identity is passed again because the choice alone does not tell whether
        // the confirmed device is already stored.
        EXPECT_EQ(OnboardingDeviceChoice::toStore(choice.deviceToConfirm, example.configured), example.stored)
            << example.name;
    }
}

TEST(OnboardingFlowTests, TheRecapSaysWhatIsInPlaceAndWhatIsMissing) {
    const DeviceIdentity keyboard{0x3554, 0xFA09, "Meu R38"};
    const OnboardingRecap ready = OnboardingRecap::of(onboardingStatus(granted, granted), keyboard);
    EXPECT_TRUE(ready.isReady);
    EXPECT_EQ(ready.title, "Tudo pronto");
    EXPECT_EQ(ready.infoSentences.size(), 1u);
    // The keyboard's row carries the configured name, and its first flag is false, unlike the rows
    // with fixed wording. The last flag says whether the item is in place.
    EXPECT_EQ(ready.rows,
              (std::vector<OnboardingRecap::Row>{{"Permissão para digitar", "Concedida", true, true},
                                                 {"Permissão do receptor", "Concedida", true, true},
                                                 {"Teclado", "Meu R38", false, true}}));

    const OnboardingRecap missing = OnboardingRecap::of(onboardingStatus(granted, unknown), std::nullopt);
    EXPECT_FALSE(missing.isReady);
    EXPECT_EQ(missing.title, "Quase pronto");
    EXPECT_EQ(missing.infoSentences.back(), "O que falta aparece em um aviso na janela.");
    EXPECT_EQ(missing.rows.at(1), (OnboardingRecap::Row{"Permissão do receptor", "Pendente", true, false}));
    EXPECT_EQ(missing.rows.at(2), (OnboardingRecap::Row{"Teclado", "Nenhum escolhido", true, false}));
    // A denied permission and an unknown one are both missing but read differently: this one is
    // not granted, the unknown one above is pending.
    EXPECT_EQ(OnboardingRecap::of(onboardingStatus(denied, granted), keyboard).rows.front().value,
              "Não concedida");
    // Both permissions are not enough: without a keyboard the recap still says almost ready.
    EXPECT_EQ(OnboardingRecap::of(onboardingStatus(granted, granted), std::nullopt).title, "Quase pronto");
}

} // namespace
} // namespace kestrune
