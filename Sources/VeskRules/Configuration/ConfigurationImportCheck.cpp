/*
 * Gathers a sentence for each faulty text or app identifier in a configuration and leaves the
 * configuration untouched. One Walk is passed over the profiles, routines, schemes and keyboard
 * names; its methods unpack actions and routine steps until only plain texts and app references
 * remain. Both end in the same list, so the order of the calls is the order of the messages. A
 * problem never stops the walk, so one pass reports them all.
 */
#include "VeskRules/Configuration/ConfigurationImportCheck.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/Configuration/ConfigurationLimits.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetValidator.hpp"
#include "VeskRules/Safety/TextProblems.hpp"

namespace kestrune {

namespace {

using Limits = ConfigurationLimits;

// For texts to type and routine commands, which may well span several lines. The other texts take
// the default AllowedBreaks.
constexpr AllowedBreaks multiline{.newline = true, .tab = true};
// An invalid identifier has no length limit of its own, so the message quotes at most 40
// characters: one of 5,000 still gives a short sentence.
constexpr std::size_t shownIdentifierLength = 40;

class Walk {
public:
    void text(std::string_view value, std::string_view field, std::size_t limit, AllowedBreaks allowed = {}) {
        for (std::string& problem : TextProblems::list(value, field, limit, allowed)) {
            problems_.push_back(std::move(problem));
        }
    }
    // An absent text is checked as the empty one, which yields nothing.
    void optionalText(const std::optional<std::string>& value, std::string_view field, std::size_t limit) {
        text(value.value_or(""), field, limit);
    }

    // Name and identifier are judged apart, so one app can yield problems for both. The identifier
    // passes through no length check here; its validity alone decides.
    void app(const AppReference& app) {
        text(app.name, "O nome de um app", Limits::maxNameLength);
        if (!PresetValidator::isValidBundleID(app.bundleID)) {
            problems_.push_back(L10n::tr("O identificador de app “%@” não é válido.",
                                         text::characterPrefix(app.bundleID, shownIdentifierLength)));
        }
    }

    // A kind of action without a branch here yields no problem. A new kind that carries text from
    // the file needs its own branch, or that text is imported unchecked.
    void action(const Action& action) {
        if (const auto* open = action.as<Action::OpenApp>()) {
            app(open->app);
        } else if (const auto* path = action.as<Action::OpenPath>()) {
            text(path->path, "O caminho", Limits::maxPathLength);
        } else if (const auto* address = action.as<Action::OpenURL>()) {
            text(address->address, "O endereço", Limits::maxAddressLength);
        } else if (const auto* shortcut = action.as<Action::RunShortcut>()) {
            text(shortcut->name, "O nome do Atalho", Limits::maxShortcutNameLength);
        } else if (const auto* typed = action.as<Action::TypeText>()) {
            text(typed->text, "O texto a digitar", Limits::maxTypedTextLength, multiline);
        }
    }

    // The counterpart of action() for routine steps, with the same silence about kinds it does not
    // list. The shared kinds use the same field names and limits, so a text is judged alike on a
    // key and in a routine.
    void step(const RoutineStep& step) {
        if (const auto* open = step.as<RoutineStep::OpenApp>()) {
            app(open->app);
        } else if (const auto* urls = step.as<RoutineStep::OpenURLs>()) {
            for (const std::string& address : urls->urls) {
                text(address, "O endereço", Limits::maxAddressLength);
            }
            // The browser is optional, and an absent one is no problem.
            if (urls->browser) {
                app(*urls->browser);
            }
        } else if (const auto* shortcut = step.as<RoutineStep::RunShortcut>()) {
            text(shortcut->name, "O nome do Atalho", Limits::maxShortcutNameLength);
        } else if (const auto* typed = step.as<RoutineStep::TypeText>()) {
            text(typed->text, "O texto a digitar", Limits::maxTypedTextLength, multiline);
        } else if (const auto* command = step.as<RoutineStep::RunCommand>()) {
            text(command->script, "O comando de uma rotina", Limits::maxCommandLength, multiline);
        }
    }

    // Ends the walk: the list is moved out, so call it once, after the last check.
    std::vector<std::string> take() { return std::move(problems_); }

private:
    std::vector<std::string> problems_;
};

} // namespace

std::vector<std::string> ConfigurationImportCheck::problems(const Configuration& configuration) {
    Walk walk;
    for (const Profile& profile : configuration.profiles) {
        // Both names are reported under one label, so a profile whose two names are too long gives
        // two sentences that start alike.
        walk.optionalText(profile.customName, "O nome de um perfil", Limits::maxNameLength);
        walk.optionalText(profile.title, "O nome de um perfil", Limits::maxNameLength);
        walk.optionalText(profile.emoji, "Um emoji", Limits::maxEmojiLength);
        for (const AppReference& app : profile.apps()) {
            walk.app(app);
        }
        for (const auto& [control, action] : profile.keys) {
            walk.action(action);
        }
    }
    for (const Routine& routine : configuration.routines) {
        walk.text(routine.name, "O nome de uma rotina", Limits::maxNameLength);
        walk.optionalText(routine.emoji, "Um emoji", Limits::maxEmojiLength);
        for (const RoutineStep& step : routine.steps) {
            walk.step(step);
        }
    }
    for (const KeyLightScheme& scheme : configuration.keyLightSchemes) {
        // The limit comes from KeyLightScheme itself, not from ConfigurationLimits like the
        // others.
        walk.text(scheme.name, "O nome de um esquema", KeyLightScheme::maxNameLength);
    }
    // The nickname and the remembered device's own name also share a label, and either may be
    // absent.
    walk.optionalText(configuration.deviceNickname, "O nome do teclado", Limits::maxNameLength);
    if (configuration.device) {
        walk.text(configuration.device->name, "O nome do teclado", Limits::maxNameLength);
    }
    return walk.take();
}

} // namespace kestrune
