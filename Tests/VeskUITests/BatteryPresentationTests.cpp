/*
 * Checks how a battery reading and its age turn into a tone, an age text and a spoken sentence,
 * and how a badge keeps these current. Readings share one fixed timestamp, and the tests vary the
 * age by moving the "now" they are compared with. The table covers the pure presentation; the
 * badge test then crosses the same staleness limit on a manual clock, both shown and hidden.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Device/BatteryPresentation.hpp"
#include "VeskUI/Device/Views/BatteryBadge.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using BatteryTone = BatteryPresentation::Tone;

// A fixed instant, 400 days after the clock's epoch, keeps ages exact and independent of when the
// tests run.
const std::chrono::system_clock::time_point readingTime{std::chrono::hours(24 * 400)};

BatteryReading readingOf(std::int64_t percent, std::optional<bool> isCharging) {
    return {percent, isCharging, readingTime};
}

TEST(BatteryPresentationTests, ToneAgeAndSpokenSentenceAtTheEdges) {
    UIStrings::bootstrap();
    struct Case {
        std::int64_t percent;
        std::optional<bool> isCharging;
        std::chrono::seconds age;
        BatteryTone tone;
        const char* lastRead;
        const char* label;
    };
    // Rows sit in pairs around each limit. 20% is low and 21% is not; 1500 s is still fresh and
    // 1501 s is stale. Ages round down, so 3599 s reads as 59 min and 3600 s as 1 h, and hours are
    // not folded into days: 48 h stays 48 h. An unknown charging state counts as not charging, so
    // 15% is low.
    const Case cases[] = {
        {20, false, 300s, BatteryTone::low, "há 5 min", "Bateria do teclado: 20%, fraca"},
        {21, false, 0s, BatteryTone::normal, "agora há pouco", "Bateria do teclado: 21%"},
        {5, true, 0s, BatteryTone::normal, "agora há pouco", "Bateria do teclado: 5%, carregando"},
        {15, std::nullopt, 59s, BatteryTone::low, "agora há pouco", "Bateria do teclado: 15%, fraca"},
        {80, false, 60s, BatteryTone::normal, "há 1 min", "Bateria do teclado: 80%"},
        {80, false, 1500s, BatteryTone::normal, "há 25 min", "Bateria do teclado: 80%"},
        {80, false, 1501s, BatteryTone::stale, "há 25 min",
         "Bateria do teclado: 80%. Última leitura: há 25 min"},
        // A stale reading is never called low; charging still speaks.
        {10, false, 3599s, BatteryTone::stale, "há 59 min",
         "Bateria do teclado: 10%. Última leitura: há 59 min"},
        {10, true, 3600s, BatteryTone::stale, "há 1 h",
         "Bateria do teclado: 10%, carregando. Última leitura: há 1 h"},
        {42, false, 48h, BatteryTone::stale, "há 48 h", "Bateria do teclado: 42%. Última leitura: há 48 h"},
        // A reading dated ahead of the clock.
        {42, false, -2h, BatteryTone::normal, "agora há pouco", "Bateria do teclado: 42%"},
    };
    for (const Case& c : cases) {
        const BatteryPresentation shown(readingOf(c.percent, c.isCharging), readingTime + c.age);
        // The label is streamed to tell which row failed, since the tone alone would not.
        EXPECT_EQ(shown.tone, c.tone) << c.label;
        EXPECT_EQ(shown.lastRead, c.lastRead) << c.label;
        EXPECT_EQ(shown.accessibilityLabel, c.label);
        EXPECT_EQ(shown.percentText, std::to_string(c.percent) + "%");
    }
    EXPECT_EQ(BatteryPresentation(readingOf(5, true), readingTime).symbolName, "battery.100.bolt");

    // 30 min is past the 25 min limit, so the sentence also carries the age. The Spanish scope
    // below opens while this one is still alive, and the inner one decides the wording.
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ(BatteryPresentation(readingOf(42, false), readingTime + 30min).accessibilityLabel,
              "Keyboard battery: 42%. Last read: 30 min ago");
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    EXPECT_EQ(BatteryPresentation(readingOf(20, false), readingTime + 2h).lastRead, "hace 2 h");
}

TEST(BatteryPresentationTests, TonesTakeThePaletteColours) {
    EXPECT_EQ(BatteryPresentation::color(BatteryTone::normal), Palette::textPrimary());
    EXPECT_EQ(BatteryPresentation::color(BatteryTone::low), Palette::danger());
    EXPECT_EQ(BatteryPresentation::color(BatteryTone::stale), Palette::textSecondary());
}

TEST(BatteryBadgeTests, TurnsStaleByItselfWhileShown) {
    UIStrings::bootstrap();
    // The clock starts with the reading 24 min old. One minute brings it to exactly 25 min, still
    // normal; the next makes it 26 min and stale. The badge gets the executor's own clock, so its
    // timers and its ages move together.
    ManualExecutor executor({}, readingTime + 24min);
    const auto advance = [&](std::chrono::seconds by) { executor.advance(by); };
    BatteryBadge badge(readingOf(60, false), executor, executor.clock());
    badge.show();
    EXPECT_EQ(badge.presentation().tone, BatteryTone::normal);
    EXPECT_EQ(badge.accessibleName(), "Bateria do teclado: 60%");
    advance(60s);
    EXPECT_EQ(badge.presentation().tone, BatteryTone::normal);
    advance(60s);
    EXPECT_EQ(badge.presentation().tone, BatteryTone::stale);
    EXPECT_EQ(badge.accessibleName(), "Bateria do teclado: 60%. Última leitura: há 26 min");
    // Hidden, it words nothing until it is shown again.
    badge.hide();
    // The reading is now 26 + 40 = 66 min old, yet the hidden badge keeps its old text. Showing it
    // recomputes the age, which rounds down to 1 h.
    advance(40min);
    EXPECT_EQ(badge.presentation().lastRead, "há 26 min");
    badge.show();
    EXPECT_EQ(badge.presentation().lastRead, "há 1 h");
}

} // namespace
} // namespace kestrune
