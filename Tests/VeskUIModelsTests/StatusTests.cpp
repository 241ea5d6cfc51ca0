/*
 * Checks how a status of permissions, device and pause becomes one summary with its phrase, tone
 * and symbol, and how a periodic refresh behaves on a clock the test moves by hand. The phrase
 * cases register the interface's texts first, then read each phrase inside a language scope. The
 * refresh cases count passes through a callback while time is advanced on a manual executor.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/BaseTones.hpp"
#include "VeskUI/Design/RefreshLoop.hpp"
#include "VeskUI/Design/ThemeResolver.hpp"
#include "VeskUI/Services/StatusPresentation.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using enum PermissionStatus;
using Summary = AppStatus::Summary;

TEST(StatusPresentationTests, FirstRuleThatAppliesWinsInEveryLanguage) {
    UIStrings::bootstrap();
    struct Case {
        AppStatus status;
        Summary summary;
        const char* pt;
        const char* en;
        const char* es;
    };
    // Several rules fit some rows, which is what shows their order. The first row lacks
    // permissions, has no device and is paused, yet reads as missingPermissions; {granted,
    // granted, false, true} lacks a device too, yet reads as paused. An unknown permission counts
    // as missing just like a denied one, so the first row says 2; with one missing, the phrase
    // names it instead.
    const Case cases[] = {
        {{denied, unknown, false, true},
         Summary::missingPermissions,
         "Faltam 2 permissões",
         "2 permissions missing",
         "Faltan 2 permisos"},
        {{denied, granted, true, false},
         Summary::missingPermissions,
         "Falta Permissão do receptor",
         "Receiver permission missing",
         "Falta Permiso del receptor"},
        {{granted, unknown, true, false},
         Summary::missingPermissions,
         "Falta Permissão para digitar",
         "Typing permission missing",
         "Falta Permiso para escribir"},
        {{granted, granted, false, true}, Summary::paused, "Pausado", "Paused", "En pausa"},
        {{granted, granted, true, false}, Summary::active, "Ativo", "Active", "Activo"},
        {{granted, granted, false, false},
         Summary::deviceMissing,
         "Teclado desconectado",
         "Keyboard disconnected",
         "Teclado desconectado"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatusPresentation(c.status).summary, c.summary);
        for (auto [language, phrase] : {std::pair{AppLanguage::portuguese, c.pt},
                                        {AppLanguage::english, c.en},
                                        {AppLanguage::spanish, c.es}}) {
            // The presentation is built anew in each scope because its phrase depends on the
            // language in force.
            const L10n::LanguageScope scope(language, {});
            EXPECT_EQ(StatusPresentation(c.status).phrase, phrase);
        }
    }
    // The comparison is sensitive to order: accessibility must come first.
    EXPECT_EQ((AppStatus{unknown, denied, true, true}.missingPermissions()),
              (std::vector{AppPermission::accessibility, AppPermission::inputMonitoring}));
}

TEST(StatusPresentationTests, SummariesTakeTheirTonesFromTheTheme) {
    const auto light =
        ThemeResolver::resolve(AppearanceSettings::defaults(), ThemeScheme::light, fallbackAccent);
    const auto dark =
        ThemeResolver::resolve(AppearanceSettings::defaults(), ThemeScheme::dark, fallbackAccent);
    EXPECT_EQ(tone(Summary::active, light), BaseTones::light().status.positive);
    EXPECT_EQ(tone(Summary::active, dark), BaseTones::dark().status.positive);
    EXPECT_EQ(tone(Summary::paused, dark), BaseTones::dark().status.warning);
    EXPECT_EQ(tone(Summary::missingPermissions, light), BaseTones::light().status.danger);
    // A missing device takes a muted text tone, not one of the status tones.
    EXPECT_EQ(tone(Summary::deviceMissing, light), BaseTones::light().text.tertiary);
    EXPECT_EQ(symbolName(Summary::deviceMissing), "keyboard.badge.ellipsis");
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    EXPECT_EQ(L10n::tr(title(Summary::active)), "Activo");
}

TEST(RefreshLoopTests, PassesAtOnceThenEveryPeriodWhileOnScreen) {
    ManualExecutor executor;
    int passes = 0;
    // Counted from start, passes fall at 0 ms, at 1000 ms for the activation, then at 1500 and
    // 3000 ms for the period. Without the stop, the next 10 seconds would hold six more.
    RefreshLoop loop(executor, std::chrono::milliseconds(1500), [&] { ++passes; });
    loop.applicationDidBecomeActive(); // not on screen: nothing
    EXPECT_EQ(passes, 0);

    loop.start();
    EXPECT_EQ(passes, 1);
    executor.advance(std::chrono::milliseconds(1000));
    loop.applicationDidBecomeActive();
    EXPECT_EQ(passes, 2);
    executor.advance(std::chrono::milliseconds(500)); // the period is not reset by the activation
    EXPECT_EQ(passes, 3);
    executor.advance(std::chrono::milliseconds(1500));
    EXPECT_EQ(passes, 4);

    loop.stop();
    executor.advance(std::chrono::seconds(10));
    EXPECT_EQ(passes, 4);
    loop.start(); // back on screen: starts over
    EXPECT_EQ(passes, 5);
}

TEST(RefreshLoopTests, APassMayTakeTheViewOffScreen) {
    ManualExecutor executor;
    int passes = 0;
    std::unique_ptr<RefreshLoop> loop;
    // The pointer is declared before the loop is made, so that the callback can capture it by
    // reference and call stop from within a pass. The first pass comes at start, the second at 2
    // seconds.
    loop = std::make_unique<RefreshLoop>(executor, std::chrono::seconds(2), [&] {
        if (++passes == 2) {
            loop->stop();
        }
    });
    loop->start();
    executor.advance(std::chrono::seconds(10));
    EXPECT_EQ(passes, 2);
    // Time moves on after the loop is destroyed, so a tick left behind in the executor would show
    // here.
    loop.reset();
    executor.advance(std::chrono::seconds(10));
    EXPECT_EQ(passes, 2);
}

} // namespace
} // namespace kestrune
