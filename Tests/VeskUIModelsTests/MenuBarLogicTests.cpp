#include "Platform/Values/UuidGenerator.hpp"
#include "Support/Instants.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"
#include "VeskUI/MenuBar/MenuBarLogic.hpp"
#include "VeskUI/Settings/ConfigurationFileNaming.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using testing::utc;
using testing::zone;

const Uuid menuBarGlobalID = *Uuid::fromString("00000000-0000-0000-0000-0000000000C1");
const Uuid menuBarEditorID = *Uuid::fromString("00000000-0000-0000-0000-0000000000C2");
const Uuid menuBarGroupID = *Uuid::fromString("00000000-0000-0000-0000-0000000000C3");
const AppReference menuBarEditor{"org.example.Editor", "Editor"};
const AppReference menuBarPlayer{"org.example.Player", "Player"};

// All apps; the editor's own profile; a group for the player, without a name of its own.
Configuration menuBarConfiguration() {
    Profile global;
    global.id = menuBarGlobalID;
    Profile editor;
    editor.id = menuBarEditorID;
    editor.kind = ProfileKind::app(menuBarEditor);
    Profile group;
    group.id = menuBarGroupID;
    group.kind = ProfileKind::custom({menuBarPlayer});
    Configuration configuration;
    configuration.profiles = {global, editor, group};
    return configuration;
}

TEST(MenuBarLogicTests, ProfileLineNamesTheProfileInForce) {
    UIStrings::bootstrap();
    Configuration pinned = menuBarConfiguration();
    pinned.pinnedProfileID = menuBarGroupID;
    Configuration named = menuBarConfiguration();
    named.profiles[1].customName = "Writing";
    struct Case {
        const Configuration configuration;
        std::optional<AppReference> app;
        const char* portuguese;
        const char* english;
    };
    const Case cases[] = {
        {menuBarConfiguration(), std::nullopt, "Perfil de todos os apps", "All apps profile"},
        {menuBarConfiguration(), AppReference{"org.example.Other", "Other"}, "Perfil de todos os apps",
         "All apps profile"},
        {menuBarConfiguration(), menuBarEditor, "Perfil Editor", "Editor profile"},
        {named, menuBarEditor, "Perfil Writing", "Writing profile"},
        // The pin outranks the editor's own profile; the group's default title says "profile" once.
        {pinned, menuBarEditor, "Novo perfil", "New profile"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MenuBarLogic::profileLine(c.configuration, c.app), c.portuguese);
        const L10n::LanguageScope english(AppLanguage::english, {});
        EXPECT_EQ(MenuBarLogic::profileLine(c.configuration, c.app), c.english);
    }
}

TEST(MenuBarLogicTests, KnobSummaryPlacesTheCurrentModeInItsCycle) {
    UIStrings::bootstrap();
    SequenceUuidGenerator ids(200);
    const KnobRotation five = KnobRotation::factoryModes(ids);
    const KnobMode zoom{ids.next(), KnobFunction::of(KnobFunctionKind::zoom)};
    const Uuid goneModeID = ids.next();
    const auto summaryOf = [](const std::optional<KnobRotation>& rotation, std::optional<Uuid> current) {
        Configuration configuration = menuBarConfiguration();
        configuration.profiles[0].knobRotation = rotation;
        KnobModeState state;
        if (current) {
            state.currentModeByOwner[menuBarGlobalID] = *current;
        }
        return MenuBarLogic::knobSummary(ProfileResolver::resolve(configuration, menuBarGlobalID), state);
    };
    const KnobMode& third = five.modes()[2];

    EXPECT_EQ(summaryOf(std::nullopt, std::nullopt), std::nullopt);
    EXPECT_EQ(summaryOf(KnobRotation::cycle({}), std::nullopt), std::nullopt);
    const auto onThird = summaryOf(five, third.id);
    EXPECT_EQ(onThird,
              (KnobModeSummary{third.function.title(), std::string(third.function.symbolName()), 3, 5}));
    EXPECT_EQ(onThird->positionLabel(), "3 de 5");
    // A mode that left the cycle gives way to the first one.
    EXPECT_EQ(summaryOf(five, goneModeID)->position, 1);
    const auto fixed = summaryOf(KnobRotation::fixed(zoom), goneModeID);
    EXPECT_EQ(fixed, (KnobModeSummary{zoom.function.title(), std::string(zoom.function.symbolName()), 1, 1}));
    EXPECT_EQ(fixed->positionLabel(), std::nullopt);

    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ((KnobModeSummary{"Zoom", "plus.magnifyingglass", 2, 4}).positionLabel(), "2 of 4");
}

TEST(MenuBarLogicTests, KnobSummaryNeedsTheRotationsOwner) {
    // An app profile without a rotation of its own follows the global one, whose owner keeps the mode.
    SequenceUuidGenerator ids(300);
    Configuration configuration = menuBarConfiguration();
    configuration.profiles[0].knobRotation = KnobRotation::factoryModes(ids);
    const KnobMode second = configuration.profiles[0].knobRotation->modes()[1];
    KnobModeState state;
    state.currentModeByOwner[menuBarGlobalID] = second.id;
    state.currentModeByOwner[menuBarEditorID] = configuration.profiles[0].knobRotation->modes()[4].id;
    const auto summary =
        MenuBarLogic::knobSummary(ProfileResolver::resolve(configuration, menuBarEditorID), state);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->position, 2);
}

// A calendar whose zone the time-zone database does not know.
class UnreadableZoneCalendar final : public Calendar {
public:
    std::optional<WallTime> wallTime(Instant) const override { return std::nullopt; }
    std::optional<Instant> nextTime(Instant, std::span<const int>) const override { return std::nullopt; }
    std::string zoneID() const override { return "Mars/Olympus_Mons"; }
};

TEST(MenuBarLogicTests, ExportNameTakesTheLocalDayInWesternDigits) {
    // 23:30 on the 7th of March 2025 in São Paulo is already the 8th in UTC.
    const Instant lateEvening = utc(2025, 3, 8, 2, 30);
    struct Case {
        const char* zone;
        const char* expected;
    };
    const Case cases[] = {
        {"America/Sao_Paulo", "Kestrune-2025-03-07.json"},
        {"Etc/UTC", "Kestrune-2025-03-08.json"},
        {"Asia/Kolkata", "Kestrune-2025-03-08.json"},
        {"Pacific/Honolulu", "Kestrune-2025-03-07.json"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConfigurationFileNaming::suggestedName(lateEvening, zone(c.zone)), c.expected) << c.zone;
    }
    // A zone the calendar cannot read still gives a name, with the day in UTC.
    EXPECT_EQ(ConfigurationFileNaming::suggestedName(lateEvening, UnreadableZoneCalendar()),
              "Kestrune-2025-03-08.json");
}

} // namespace
} // namespace kestrune
