/*
 * Supplies the fixed moment and the fully filled configuration that the tests share.
 * richConfiguration() starts from the factory configuration, sets its options, adds a scheme, a
 * light style and a routine, then refers to the scheme and the routine from the global profile and
 * adds an app profile and a group. The references between these parts have to hold, and the values
 * have to stay in normal form, because one test expects the configuration to come out of
 * normalisation unchanged.
 */
#pragma once

// Configurations for the store and file-form tests: one that sets every field (inside the limits
// that reading applies), and small JSON documents to edit.

#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Configuration/Configuration.hpp"

#include <chrono>
#include <string>

namespace kestrune::testing {

// The moment the store tests take as now: 14 March 2025 at noon.
inline const std::chrono::system_clock::time_point noon =
    std::chrono::sys_days(std::chrono::year(2025) / std::chrono::March / 14) + std::chrono::hours(12);

// Every field set to something other than its default.
inline Configuration richConfiguration() {
    // The generator is local and starts at the same point on each call, so two calls give equal
    // configurations and a test can call again instead of keeping the first result.
    SequenceUuidGenerator ids(100);
    Configuration configuration = Configuration::factory(ids);
    configuration.device = DeviceIdentity{0x3151, 0x4015, "VESK R38 Receiver"};
    configuration.hasCompletedOnboarding = true;
    configuration.showsModeHUD = false;
    configuration.smoothScrolling = false;
    configuration.appearance.glow = true;
    configuration.appearance.accent = RGBColor(0x3366FF);
    configuration.language = AppLanguage::spanish;
    configuration.deviceNickname = "Mesa";
    configuration.dictationLanguage = DictationLanguage::english;
    configuration.dictationAllowsServers = true;
    configuration.dictationCleansText = false;
    configuration.otherKeysLight = OtherKeysLight::off;
    configuration.keyColorsFollowApp = true;
    configuration.keyLightSchedulingEnabled = true;
    configuration.keyLightPrecedence = {LightRuleKind::schedule, LightRuleKind::app};

    // Kept because the global profile's schedule rule refers to this scheme; normalisation drops a
    // rule whose scheme is not in the list.
    const Uuid schemeID = ids.next();
    configuration.keyLightSchemes.emplace_back(
        schemeID, "Noite", KeyColorMap{{KeyControl::f1, KeyColor::white}}, OtherKeysLight::off, 4);
    configuration.lightStyles.emplace_back(ids.next(), "Azul",
                                           BoardColorMap{{LightKey::esc, KeyColor::spotifyGreen}});

    Routine routine;
    routine.id = ids.next();
    routine.name = "Começar o dia";
    routine.emoji = "☀️";
    // The quotes and the accent in the command have to survive JSON escaping and UTF-8 in a round
    // trip.
    routine.steps = {RoutineStep::OpenApp{{"com.example.mail", "Mail"}}, RoutineStep::Wait{1.5},
                     RoutineStep::command("echo \"olá\"")};
    routine.failurePolicy = RoutineFailurePolicy::keepGoing;
    // The list receives a copy, so routine.id can still be read for the f11 binding below.
    configuration.routines.push_back(routine);

    // Points into the profile vector, so it must not be used after the push_back of the app
    // profile below.
    Profile& global = configuration.profiles.front();
    global.keys[KeyControl::f1] =
        Action::shortcut({8, Modifiers{Modifiers::command(), Modifiers::shift()}, "⌘⇧C"});
    global.keys[KeyControl::f2] = Action::openApp({"com.example.notes", "Notes"});
    global.keys[KeyControl::f3] = Action::openPath("/home/ana/Documentos");
    global.keys[KeyControl::f4] = Action::openURL("https://example.com/?q=1&r=2");
    global.keys[KeyControl::f5] = Action::runShortcut("Modo foco");
    // A line break and quotes, both of which JSON has to escape.
    global.keys[KeyControl::f6] = Action::typeText("linha 1\nlinha 2 \"aspas\"");
    global.keys[KeyControl::f7] = Action::builtin(BuiltinAction::copy);
    global.keys[KeyControl::f8] = Action::whileHeld(HoldEffect::keyGuide());
    global.keys[KeyControl::f9] =
        Action::whileHeld(HoldEffect::knobFunction(KnobFunction::selectText(TextUnit::word)));
    global.keys[KeyControl::f10] = Action::nextLightEffect();
    global.keys[KeyControl::f11] = Action::runRoutine(routine.id);
    global.keys[KeyControl::f12] = Action::dictate(DictationMode::toggle);
    global.keys[KeyControl::forwardDelete] = Action::window(WindowCommand::leftHalf);
    global.keys[KeyControl::pageUp] = Action::system(SystemCommand::emojiPalette);
    global.keys[KeyControl::pageDown] = Action::disabled();
    global.keyColors = {{KeyControl::f1, KeyColor{255, 0, 0}}};
    global.boardColors = {{LightKey::esc, KeyColor{0, 0, 255}}};
    // The band runs past midnight, from 22:00 to 6:30, so its end is earlier in the day than its
    // start.
    global.scheduleRules.push_back(ScheduleRule{ids.next(),
                                                *ClockTime::fromHourMinute(22, 0),
                                                *ClockTime::fromHourMinute(6, 30),
                                                {Weekday::monday},
                                                schemeID});

    Profile app;
    app.id = ids.next();
    app.kind = ProfileKind::app({"com.example.editor", "Editor"});
    // Set here and not in the global profile, where normalisation would drop this binding.
    app.keys[KeyControl::f1] = Action::original();
    // The sensitivity 2.5 lies inside the range from 0.25 to 3.0 that normalisation enforces. The
    // second combination has no modifiers, which covers the empty set.
    app.knobRotation = KnobRotation::fixed(KnobMode{
        ids.next(), KnobFunction::customPair({1, Modifiers::command(), "⌘S"}, {2, {}, "D"}), 2.5, false});
    app.customName = "Editor de texto";
    app.emoji = "✍️";
    app.title = "Escrita";
    app.style = ProfileStyle{RGBColor(0xFF8800), ProfileTypeDesign::serif};
    configuration.profiles.push_back(app);

    Profile group;
    group.id = ids.next();
    // No other profile claims these two apps, so normalisation leaves both in the group.
    group.kind = ProfileKind::custom({{"com.example.a", "A"}, {"com.example.b", "B"}});
    group.knobRotation = KnobRotation::cycle(
        {KnobMode{ids.next(), KnobFunction::switchTabs(TabSwitchStyle::control), 1.0, true},
         KnobMode{ids.next(), KnobFunction::textCursor(TextUnit::word), 0.5, true}});
    configuration.profiles.push_back(group);
    // The pin has to name a profile in the list, or normalisation would clear it.
    configuration.pinnedProfileID = app.id;
    return configuration;
}

} // namespace kestrune::testing
