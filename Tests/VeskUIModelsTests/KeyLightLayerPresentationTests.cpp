/*
 * Checks how the layers that compete for the key lights are put into words: a row for each layer,
 * the reason a layer was skipped, the badge for the colours in force and the time they last until.
 * The fixture supplies two profiles, one scheme and helpers that build layers and an explanation
 * by hand, so no rules have to run first. Dates are fixed UTC instants read in a named time zone.
 * English is in force unless a test opens a scope of its own.
 */
#include "Support/Instants.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Lights/KeyLightLayerPresentation.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using testing::utc;
using testing::zone;
using Kind = KeyLightLayerKind;
using Reason = KeyLightSkipReason;

const Uuid globalID = *Uuid::fromString("00000000-0000-0000-0000-000000000001");
const Uuid workID = *Uuid::fromString("00000000-0000-0000-0000-000000000002");
const Uuid nightID = *Uuid::fromString("00000000-0000-0000-0000-000000000003");
// This id is left out of the configuration on purpose, to stand for a scheme that has been
// deleted.
const Uuid goneID = *Uuid::fromString("00000000-0000-0000-0000-000000000009");

class KeyLightLayerPresentationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UIStrings::bootstrap(); }

    KeyLightLayerPresentationTest() {
        Profile global;
        global.id = globalID;
        global.customName = "Geral";
        Profile work;
        work.id = workID;
        // The custom kind is what sets this profile apart from the global one, whose kind is left
        // at its default. The choice between globe and star depends on it.
        work.kind = ProfileKind::custom({});
        work.customName = "Trabalho";
        configuration.profiles = {global, work};
        configuration.keyLightSchemes = {KeyLightScheme(nightID, "Noite")};
    }

    static KeyLightLayer layer(Kind kind, KeyLightLayerStatus status,
                               std::optional<Uuid> profile = std::nullopt,
                               std::optional<Uuid> scheme = std::nullopt) {
        return {kind, status, profile, std::nullopt, scheme};
    }

    // The list must hold at least one active layer, because the search result is dereferenced
    // without a check. If there are several, the first becomes the active one. The layers are
    // moved in first, so the search has to read result.layers and not the parameter.
    static KeyLightExplanation explanation(std::vector<KeyLightLayer> layers) {
        KeyLightExplanation result;
        result.layers = std::move(layers);
        result.active = *std::ranges::find_if(result.layers, &KeyLightLayer::isActive);
        return result;
    }

    const L10n::LanguageScope english{AppLanguage::english, {}};
    Configuration configuration;
};

// The detail of a skipped layer is its reason. Otherwise a scheme comes before a profile: the app
// band carries both ids and shows "Noite", while the app colours carry only a profile and show
// "Trabalho".
TEST_F(KeyLightLayerPresentationTest, EachLayerIsOneRowWithItsSymbolTitleAndSubjectOrReason) {
    const auto skipped = KeyLightLayerStatus::skipped;
    const auto rows = KeyLightLayerPresentation::rows(
        explanation({
            layer(Kind::manual, skipped(Reason::noForce)),
            layer(Kind::appSchedule, KeyLightLayerStatus::active(), workID, nightID),
            layer(Kind::appColors, KeyLightLayerStatus::covered(), workID),
            layer(Kind::selectedSchedule, KeyLightLayerStatus::covered(), globalID, goneID),
            layer(Kind::profileDefault, KeyLightLayerStatus::covered(), globalID),
        }),
        configuration);

    using State = KeyLightLayerState;
    // Rows are compared in the order of the layers given, so a change of order fails as well as a
    // change of words.
    const std::vector<KeyLightLayerRow> expected = {
        {"manual", "pin.fill", "Forced", "Nothing forced", State::skipped},
        {"appSchedule", "clock.badge.checkmark", "App band", "Noite", State::active},
        {"appColors", "macwindow", "App colours", "Trabalho", State::covered},
        // A scheme that no longer exists leaves the detail empty, not a reason.
        {"selectedSchedule", "clock", "Time band", "", State::covered},
        {"profileDefault", "globe", "Default colours", "Geral", State::covered},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(KeyLightLayerPresentationTest, TheDefaultColoursSymbolIsTheGlobeOnlyForTheGlobalProfile) {
    EXPECT_EQ(KeyLightLayerPresentation::symbolName(Kind::profileDefault, &configuration.profiles[0]),
              "globe");
    EXPECT_EQ(KeyLightLayerPresentation::symbolName(Kind::profileDefault, &configuration.profiles[1]),
              "star.fill");
    // A profile that could not be found is passed as null and gets the star, like one that is not
    // global.
    EXPECT_EQ(KeyLightLayerPresentation::symbolName(Kind::profileDefault, nullptr), "star.fill");
    // This layer has neither a profile nor a scheme id, so there is nothing to name and the
    // subject is empty.
    EXPECT_EQ(KeyLightLayerPresentation::subject(layer(Kind::profileDefault, KeyLightLayerStatus::active()),
                                                 configuration),
              "");
}

TEST_F(KeyLightLayerPresentationTest, EverySkipReasonHasItsWords) {
    const std::vector<std::pair<Reason, std::string>> cases = {
        {Reason::noForce, "Nothing forced"},
        {Reason::forceEnded, "The forced one ended"},
        {Reason::followAppOff, "Colours by app is off"},
        {Reason::pinnedProfile, "Profile pinned"},
        {Reason::noAppProfile, "App has no profile"},
        {Reason::scheduleOff, "Schedules are off"},
        {Reason::noBands, "Profile has no bands"},
        {Reason::noBandNow, "No band now"},
        {Reason::noOwnColors, "App has no colours"},
    };
    for (const auto& [reason, words] : cases) {
        EXPECT_EQ(KeyLightLayerPresentation::text(reason), words) << rawValue(reason);
    }
}

// Colours with no end differ by layer: the defaults have no detail at all, while a forced scheme
// says that it lasts until you let go. Given an end, the forced scheme shows the time. Lisbon is
// on UTC in January, so 18:30 UTC reads 6:30 PM, with no weekday because it is the same day.
TEST_F(KeyLightLayerPresentationTest, TheBadgeSaysUntilWhenTheColoursInForceLast) {
    const ZonedCalendar lisbon = zone("Europe/Lisbon");
    const Instant now = utc(2026, 1, 5, 10, 0); // a Monday
    const auto forced =
        explanation({layer(Kind::manual, KeyLightLayerStatus::active(), std::nullopt, nightID)});
    const auto defaults = explanation({layer(Kind::profileDefault, KeyLightLayerStatus::active(), globalID)});

    EXPECT_EQ(KeyLightLayerPresentation::badge(defaults, configuration, std::nullopt, now, lisbon, "en_US"),
              (KeyLightNowBadge{"globe", "Geral", std::nullopt, "Default colours", false}));
    EXPECT_EQ(KeyLightLayerPresentation::badge(forced, configuration, std::nullopt, now, lisbon, "en_US"),
              (KeyLightNowBadge{"pin.fill", "Noite", "until you let go", "Forced", true}));
    EXPECT_EQ(
        KeyLightLayerPresentation::badge(forced, configuration, utc(2026, 1, 5, 18, 30), now, lisbon, "en_US")
            .detail,
        "until 6:30\u202fPM");
}

TEST_F(KeyLightLayerPresentationTest, TimesShowTheWeekdayOnlyOnAnotherDayOfTheCalendarsZone) {
    struct Case {
        const char* zoneName;
        AppLanguage language;
        const char* locale;
        Instant date;
        std::string text;
    };
    const Instant now = utc(2026, 1, 5, 22, 0); // Monday 22:00 in Lisbon, 17:00 in New York
    // The calendar date decides, not the name of the day: 12 January is a Monday like now, but a
    // week later, so it shows "lun". New York is five hours behind UTC, so 00:05 on the 6th is
    // 7:05 PM on the 5th there, still the same day. The punctuation and the leading zero differ by
    // locale.
    const std::vector<Case> cases = {
        {"Europe/Lisbon", AppLanguage::portuguese, "pt_BR", utc(2026, 1, 5, 23, 15), "23:15"},
        {"Europe/Lisbon", AppLanguage::portuguese, "pt_BR", utc(2026, 1, 6, 0, 5), "ter., 00:05"},
        {"Europe/Lisbon", AppLanguage::english, "en_US", utc(2026, 1, 5, 23, 15), "11:15\u202fPM"},
        {"Europe/Lisbon", AppLanguage::english, "en_US", utc(2026, 1, 6, 0, 5), "Tue 12:05\u202fAM"},
        {"Europe/Lisbon", AppLanguage::spanish, "es_ES", utc(2026, 1, 5, 23, 15), "23:15"},
        {"Europe/Lisbon", AppLanguage::spanish, "es_ES", utc(2026, 1, 12, 9, 0), "lun, 9:00"},
        // Past midnight in Lisbon is still Monday evening in New York.
        {"America/New_York", AppLanguage::english, "en_US", utc(2026, 1, 6, 0, 5), "7:05\u202fPM"},
    };
    for (const Case& c : cases) {
        // The language changes with each case along with the locale, and this inner scope takes
        // over from the fixture's English until the case ends.
        const L10n::LanguageScope language(c.language, {});
        EXPECT_EQ(KeyLightNowSummary::timeText(c.date, now, zone(c.zoneName), c.locale), c.text)
            << c.zoneName << " " << c.locale;
    }
}

// Lookups use the Portuguese text as the key, so one key can have only one translation per
// language across the screens that share it. These checks pin which wording that is.
TEST_F(KeyLightLayerPresentationTest, EarlierTablesWinTheKeysTheScreensShare) {
    EXPECT_EQ(L10n::tr("Apagar"), "Turn off");
    EXPECT_EQ(L10n::tr("Concluir"), "Done");
    EXPECT_EQ(L10n::tr("Padrão"), "Standard");
    EXPECT_EQ(L10n::tr("Quem manda nas cores, de cima para baixo"),
              "What decides the colours, top to bottom");
    // From here on the lookups read Spanish, so the same key "Concluir" that gave "Done" above now
    // gives "Terminar".
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    EXPECT_EQ(L10n::tr("Concluir"), "Terminar");
    EXPECT_EQ(L10n::tr("Padrão"), "Estándar");
    EXPECT_EQ(L10n::tr("Faixa de horário"), "Franja horaria");
    EXPECT_EQ(L10n::tr("Seguindo os horários"), "Siguiendo los horarios");
}

} // namespace
} // namespace kestrune
