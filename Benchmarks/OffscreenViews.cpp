/*
 * Seeds a preview store with an onboarded keyboard configuration and the caller's lights settings,
 * then builds the main window over that store and one process-wide theme. The store's services,
 * its manual loop and its clock are tied together, so pass moves time on and settle then lets the
 * loop and Qt work off what came due. offscreenTheme creates the QApplication, which has to exist
 * before a widget does.
 */
#include "OffscreenViews.hpp"

#include "VeskRules/LanguageApplying.hpp"
#include "VeskUI/Design/DesktopLook.hpp"
#include "VeskUI/Design/ThemeCenter.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Snapshots/PreviewServices.hpp"
#include "VeskUI/Store/AppStore.hpp"
#include "VeskUI/Window/MainWindowAreas.hpp"

#include <QApplication>
#include <ctime>
#include <utility>

namespace kestrune {

namespace {

struct OffscreenTheme {
    // The desktop look and the language applier come before the center because its initialiser
    // uses both.
    FixedDesktopLook desktop;
    DiscardingLanguageApplier languages;
    ThemeCenter center{desktop, true, languages};
    OffscreenTheme() { ThemeNotifier::follow(center); }
};

PreviewAppStore offscreenPreview(ManualExecutor& mainLoop, UuidGenerator& ids, LightsSettings settings) {
    auto services = std::make_shared<PreviewServices>(mainLoop);
    services->lights = KeyboardLightsState{LightsStatus::connected(), settings, {}};
    // Onboarding done, on the keyboard.
    Configuration configuration = Configuration::factory(ids);
    configuration.device = DeviceIdentity{0x3554, 0xFA09, "Vesk R38 Receiver"};
    configuration.hasCompletedOnboarding = true;
    PreviewAppStore preview =
        PreviewAppStore::make(std::move(configuration), mainLoop, ids, allGoodAppStatus(), services);
    preview.store->lights().load();
    mainLoop.runUntilIdle();
    return preview;
}

} // namespace

ThemeCenter& offscreenTheme() {
    static int argc = 1;
    static char name[] = "KestruneBenchmarks";
    static char* argv[] = {name, nullptr};
    // Qt reads this variable while QApplication is constructed, so it is set first; static locals
    // initialise in order, once. argc and argv are static because QApplication keeps referring to
    // them.
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    // Both live until the process ends: torn down after the benchmarks, the theme would outlive
    // the application its notifier belongs to.
    static auto* application = new QApplication(argc, argv);
    static auto* theme = new OffscreenTheme;
    (void)offscreen;
    (void)application;
    return theme->center;
}

double threadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void settle(ManualExecutor& mainLoop) {
    // Handling Qt events can post work to the loop and the reverse, so both are drained in turn
    // until the loop ran nothing. The cap of 64 rounds ends the wait when work keeps reposting
    // itself.
    for (int round = 0; round < 64; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (mainLoop.runUntilIdle() == 0) {
            return;
        }
    }
}

OffscreenStore::OffscreenStore(LightsSettings settings)
    : preview(offscreenPreview(mainLoop, ids, settings)) {}

void OffscreenStore::pass(std::chrono::nanoseconds time) {
    // The clock moves first, so work the loop runs while advancing already reads the new time.
    preview.clock->advance(time);
    mainLoop.advance(time);
}

void everyFileIsThere(std::string, std::function<void(bool)> answer) {
    answer(true);
}

std::unique_ptr<MainWindowView> offscreenMainWindow(AppStore& store) {
    auto window = std::make_unique<MainWindowView>(store, offscreenTheme(), everyFileIsThere,
                                                   MainWindowAreas::shipped());
    window->resize(MainWindowView::minimumSize);
    return window;
}

} // namespace kestrune
