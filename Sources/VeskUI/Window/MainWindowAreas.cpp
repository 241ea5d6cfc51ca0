#include "VeskUI/Window/MainWindowAreas.hpp"

#include "VeskUI/Help/Views/HelpView.hpp"
#include "VeskUI/Onboarding/Views/OnboardingView.hpp"
#include "VeskUI/Presets/Views/PresetsArea.hpp"
#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Settings/Views/ConfigurationProblemNotice.hpp"
#include "VeskUI/Settings/Views/SettingsView.hpp"
#include "VeskUI/Store/AppStore.hpp"
#include "VeskUI/Window/KeyboardArea.hpp"

namespace kestrune {

namespace {

QWidget* shippedHelp(AppStore& store, MainModel&) {
    return new HelpView(
        {.links = AboutLinks::shipped(),
         .initiallyExpanded = std::nullopt,
         // The keyboard chosen when the user copies, not when the sheet opened.
         .technicalDetails =
             [&store] { return FeedbackSummary::current(store.configuration.value().device).text(); },
         .onClose = [&store] { store.isHelpPresented.set(false); },
         .openURL = [&store](const std::string& address) { store.services().openURL(address); }},
        store.mainLoop());
}

} // namespace

MainWindowAreas MainWindowAreas::shipped() {
    // Each area takes its place here once its view exists.
    MainWindowAreas areas;
    areas.keyboard = [](AppStore& store, MainModel& model) {
        return new KeyboardArea(store, model,
                                KeyboardHosts::shipped(store.profiles(), store.keyLights(), model,
                                                       store.mainLoop(), store.navigation()));
    };
    areas.onboarding = [](AppStore& store, MainModel&) -> QWidget* {
        return new OnboardingView(store.onboarding());
    };
    areas.help = shippedHelp;
    areas.configurationBanner = [](AppStore& store, MainModel&) -> QWidget* {
        return new ConfigurationProblemBanner(store.configurationFiles(), false);
    };
    areas.presets = [](AppStore& store, MainModel&) {
        return new PresetsArea(
            store.presets(), [&store] { store.closePresets(); }, PresetsAreaHosts::shipped());
    };
    areas.settings = [](AppStore& store, MainModel& model) {
        return new SettingsView(store.settingsArea(), model);
    };
    return areas;
}

} // namespace kestrune
