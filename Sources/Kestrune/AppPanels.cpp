/*
 * Builds the theme, main window controller, heads-up displays, key guide, dictation and battery
 * monitor, and hooks them into a coordinator that already exists. Configuration changes flow into
 * the theme, while engine and coordinator callbacks drive the key guide and knob display.
 * Dictation states pass through a model to their display, and battery results go to the runtime
 * and to the battery display. Many of these hooks hold a plain pointer to the panels, so the
 * destructor withdraws them from the longer-lived coordinator before the members go.
 */
#include "Kestrune/AppPanels.hpp"

#include "Kestrune/AppCoordinator.hpp"
#include "Kestrune/Floating/ConfirmationPresenter.hpp"
#include "Kestrune/LiveServices.hpp"
#include "Kestrune/MainWindowController.hpp"
#include "Platform/Files/InstallPrefix.hpp"
#include "Platform/Files/LocalFileSystem.hpp"
#include "VeskBattery/BatteryMonitor.hpp"
#include "VeskDictation/CepstralMeanStore.hpp"
#include "VeskDictation/DictationKeyAdapter.hpp"
#include "VeskDictation/PostedTextInserter.hpp"
#include "VeskDictation/SpeechLibrary.hpp"
#include "VeskDictation/SphinxSpeechRecognizer.hpp"
#include "VeskDictation/SystemDictationPermissions.hpp"
#include "VeskEngine/RemapEngine.hpp"
#include "VeskEngine/SystemActionExecutor.hpp"
#include "VeskLightsBridge/LightsBridge.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/LanguageApplying.hpp"
#include "VeskRules/LanguageEnvironment.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Design/PortalDesktopLook.hpp"
#include "VeskUI/Design/ThemeCenter.hpp"
#include "VeskUI/Design/Views/ColorSwatch.hpp"
#include "VeskUI/Design/Views/DesktopFilePanels.hpp"
#include "VeskUI/Design/Views/FocusRing.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PortalFilePanels.hpp"
#include "VeskUI/Floating/Views/KeyGuideView.hpp"
#include "VeskUI/Store/UIStrings.hpp"

namespace kestrune {
namespace {

// Stateless, and as long-lived as the one question card of the process: the command dispatcher
// may ask it for as long as the dispatcher lives.
ConfirmationProviding& confirmationPresenter() {
    static ConfirmationPresenter presenter;
    return presenter;
}

} // namespace

// Finds the speech models and the speech library once, then hands the same two results to the
// recogniser and the permission check, so both judge dictation by the same files. The microphone
// is built on that library result too.
AppPanels::Backends AppPanels::Backends::live(EventPosting& poster, Executor& mainLoop, const Clock& clock,
                                              const UserFolders& folders,
                                              const std::filesystem::path& supportFolder,
                                              std::shared_ptr<DBusConnection> sessionBus,
                                              std::shared_ptr<const BatteryReader> battery) {
    const SpeechModelLocator models = SpeechModelLocator::standard(folders);
    auto means = std::make_shared<CepstralMeanStore>(supportFolder, std::make_shared<LocalFileSystem>());
    // Without the program's own file there is no library to find: dictation then has no microphone.
    const std::optional<std::filesystem::path> program = runningProgram();
    const SpeechBackendSource speech = speechLibraryAt(program ? speechLibraryOf(*program) : "");
    // Built before the return statement because that statement moves `sessionBus` away; here the
    // bus is still shared by copy.
    auto filePanels =
        std::make_unique<PortalFilePanels>(sessionBus, mainLoop, std::make_unique<DialogFilePanels>());
    return Backends{
        .desktopLook = PortalDesktopLook::onBus(std::move(sessionBus), mainLoop),
        .languages = std::make_unique<GlobalLanguageApplier>(),
        .dictation = {.recognizer = SphinxSpeechRecognizer::create(
                          models, std::make_shared<SpeechBackendMicrophone>(speech), speech, mainLoop, clock,
                          {.means = std::move(means)}),
                      .permissions = std::make_shared<SystemDictationPermissions>(std::nullopt, models,
                                                                                  speech, mainLoop),
                      .inserter = std::make_shared<PostedTextInserter>(poster)},
        .battery = std::move(battery),
        .filePanels = std::move(filePanels),
    };
}

// Initialisers run in the order the header declares the members, so `backends_` is filled before
// the theme and the displays read from it; the parameter `backends` is already moved from by then.
// `self_` is declared last, which makes it ready for the constructor's body but not for these
// initialisers.
AppPanels::AppPanels(AppCoordinator& coordinator, ApplicationShell& shell, Executor& mainLoop,
                     const Clock& clock, Backends backends)
    : coordinator_(coordinator)
    , backends_(std::move(backends))
    , theme_(std::make_unique<ThemeCenter>(*backends_.desktopLook, true, *backends_.languages))
    , windowController_(std::make_unique<MainWindowController>(
          shell, [&coordinator]() -> AppStore& { return coordinator.store(); }, *theme_))
    , knobHUD_(mainLoop, backends_.workingArea, backends_.headsUpSurfaces)
    , batteryHUD_(mainLoop, backends_.workingArea, backends_.headsUpSurfaces)
    , dictationHUD_(dictationModel_, mainLoop, backends_.workingArea, backends_.headsUpSurfaces)
    , keyGuide_(
          [&coordinator] {
              // Runs when the controller asks for a view, not here, so constructing the panels
              // builds no key guide.
              return std::make_unique<KeyGuideView>(KeyGuideLiveState(coordinator.runtime()),
                                                    coordinator.services());
          },
          mainLoop, clock, backends_.workingArea, backends_.headsUpSurfaces) {
    // The running application's configuration: the window's store is made only when a window
    // first needs it. The panels' texts are translated from the start, with or
    // without it.
    UIStrings::bootstrap();
    Observable<Configuration>& configuration = coordinator_.runtime().configuration().observed();
    ThemeNotifier::follow(*theme_);
    FocusRing::install();
    if (backends_.filePanels != nullptr) {
        useDesktopFilePanels(std::move(backends_.filePanels));
    }
    // The colour wells of accents start on the desktop's own accent.
    ColorSwatch::setDesktopAccent([look = backends_.desktopLook.get()] { return look->current().accent; });
    // Qt's own dialogs speak the language in force too.
    theme_->observe([this] { toolkitTranslations_.follow(L10n::language()); });
    // The observer below is for later changes; the configuration already in force is applied here
    // by hand.
    theme_->apply(configuration.value());
    // Called directly as well, so the toolkit's language doesn't depend on the theme having
    // notified its observer during the first apply.
    toolkitTranslations_.follow(L10n::language());
    subscriptions_.push_back(
        configuration.observe([this](const Configuration& configuration) { theme_->apply(configuration); }));

    // May be hooked up before the coordinator starts: `reconfigure()` does nothing until `start()`
    // and nothing after shutdown.
    windowController_->setOnVisibilityChange([this] { coordinator_.reconfigure(); });
    coordinator_.engine().setOnKeyGuide([this](bool shows) {
        if (shows) {
            keyGuide_.triggerPressed();
        } else {
            keyGuide_.triggerReleased();
        }
    });
    coordinator_.executor().dispatcher().setConfirmations(confirmationPresenter());

    dictation_ = DictationController::create(
        backends_.dictation,
        [this] {
            // Read at the start of every take, so a changed setting counts from the next one.
            return DictationSettings::from(
                coordinator_.runtime().configuration().current(),
                LanguageEnvironment::preferredLanguages(LanguageEnvironment::current()));
        },
        mainLoop, DictationController::Timing::standard(),
        [this](const DictationState& state) {
            // The model is updated before the display is shown, so the display opens on the new
            // state and not on the one left from the previous take.
            dictationModel_.update(state);
            if (state.isVisible()) {
                dictationHUD_.show();
            } else {
                dictationHUD_.hide();
            }
        });
    dictationKeys_ = std::make_unique<DictationKeyAdapter>(dictation_);
    // The executor gets a plain pointer while `dictationKeys_` stays the owner, so the destructor
    // has to clear it before the adapter is destroyed.
    coordinator_.executor().setDictation(dictationKeys_.get());

    // Without a reader `batteryMonitor_` stays null. That null is passed on to the coordinator
    // below, and later uses here check for it.
    if (backends_.battery) {
        LightsBridge* lights = coordinator_.lights();
        batteryMonitor_ = BatteryMonitor::create(
            mainLoop, clock, lights != nullptr ? lights->gated(backends_.battery) : backends_.battery,
            BatteryMonitor::defaultInterval,
            [weak = std::weak_ptr(self_)](const KeyboardBatteryStatus& status) {
                // `alive` points to a stored pointer to the panels, hence the double dereference.
                // Once `self_` is destroyed the lock gives null and a late result is dropped.
                if (const auto alive = weak.lock()) {
                    (*alive)->coordinator_.runtime().battery.set(status);
                }
            },
            [weak = std::weak_ptr(self_)](const BatteryReading& reading) {
                // Whatever the knob display setting says.
                if (const auto alive = weak.lock()) {
                    (*alive)->batteryHUD_.show(reading);
                }
            });
    }
    coordinator_.attach({.batteryMonitor = batteryMonitor_,
                         .dictation = dictation_,
                         .hideKeyGuide = [this] { keyGuide_.hide(); },
                         .showKnobMode = [this](const KnobMode& mode) { knobHUD_.show(mode); }});
    // Started only after `attach`, because a coordinator that is already running tells the monitor
    // there which keyboard it may read; started earlier, the monitor would run without having been
    // told.
    if (batteryMonitor_) {
        batteryMonitor_->start();
    }
}

// The body runs while every member still exists, so a callback fired during these steps finds its
// display and model intact. Afterwards members go in reverse order of declaration: `self_` first,
// which cuts off late battery callbacks, and `backends_` after everything built on it.
AppPanels::~AppPanels() {
    // Ends the configuration observation first, so no change reaches the theme during the
    // teardown.
    subscriptions_.clear();
    // The accent source set by the constructor holds a plain pointer to the desktop look, which
    // dies with `backends_`; this replacement captures nothing.
    ColorSwatch::setDesktopAccent([] { return fallbackAccent; });
    // The portal's panels answer on the main loop, which may go before the process does.
    useDesktopFilePanels(std::make_unique<DialogFilePanels>());
    // Empty panels make the coordinator let go of the key guide and knob callbacks, which capture
    // `this`, and of its shares in the dictation controller and battery monitor.
    coordinator_.attach({});
    coordinator_.engine().setOnKeyGuide({});
    coordinator_.executor().setDictation(nullptr);
    // Other owners may keep the controller alive beyond `dictation_`, and its state callback
    // captures `this`; a take still running is therefore ended while the display exists.
    dictation_->cancel();
    if (batteryMonitor_) {
        batteryMonitor_->stop();
    }
    keyGuide_.hide();
}

} // namespace kestrune
