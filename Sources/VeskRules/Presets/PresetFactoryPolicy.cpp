/*
 * Checks preset documents against the built-in rules and sorts them into accepted and rejected.
 * Admission takes the validator's problems for a document, appends the sentences found here, and
 * accepts it when the combined list is empty. For key actions one dispatcher hands shortcuts,
 * addresses and typed text to their own checks, compares window and system commands with fixed
 * lists, and leaves other kinds to fixed refusals or their assessed risk. Knob modes are judged by
 * assessed risk alone.
 */
#include "VeskRules/Presets/PresetFactoryPolicy.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/Catalog/ActionAssessment.hpp"
#include "VeskRules/Presets/PresetDocument.hpp"
#include "VeskRules/Presets/PresetValidator.hpp"
#include "VeskRules/Presets/RiskyShortcuts.hpp"
#include "VeskRules/Safety/TextSafety.hpp"
#include "VeskRules/Safety/URLSafety.hpp"

#include <algorithm>
#include <optional>

namespace kestrune {

namespace {

constexpr std::string_view selectionPlaceholder = "{selection}";

// Google Search, DuckDuckGo, Bing, Wikipedia, Wiktionary, YouTube, GitHub, Stack Overflow, Apple's
// developer site, an English dictionary, DeepL, Wolfram Alpha, IMDb.
constexpr std::string_view selectionHostList[] = {
    "google.com",  "duckduckgo.com",   "bing.com",          "wikipedia.org",       "wiktionary.org",
    "youtube.com", "github.com",       "stackoverflow.com", "developer.apple.com", "merriam-webster.com",
    "deepl.com",   "wolframalpha.com", "imdb.com",
};

// No value means the risk is acceptable. Opening something external and typing text pass here; for
// key actions, addresses and typed text go through their own checks instead.
std::optional<std::string> riskSentence(ActionRisk risk) {
    switch (risk) {
    case ActionRisk::safe:
    case ActionRisk::opensExternal:
    case ActionRisk::typesText:
        return std::nullopt;
    case ActionRisk::sendsSelection:
        return "sends the selected text to a server";
    case ActionRisk::system:
        return "changes the state of the computer (power, session, quitting, file manager, dock, Trash)";
    case ActionRisk::runsCode:
    case ActionRisk::blocked:
        return "runs code or is refused";
    }
    return std::nullopt;
}

// Refuses a combination only when the risky table knows it and its notation is not among the
// exceptions. An exception must be spelled exactly as the table writes it, modifier order
// included.
std::optional<std::string> shortcutViolation(const KeyCombo& combo) {
    const std::optional<RiskyShortcut> match = RiskyShortcutTable::match(combo);
    if (!match || PresetFactoryPolicy::allowedRiskyShortcuts().contains(match->notation)) {
        return std::nullopt;
    }
    return "presses " + match->notation +
           ", which changes the state of the computer (log out, lock, quit, empty the Trash)";
}

bool isSelectionHostAllowed(std::optional<std::string_view> host) {
    if (!host) {
        return false;
    }
    // Only the host is lowered, so the entries of the list must be in lower case.
    const std::string lower = text::asciiLowerCased(*host);
    return std::ranges::any_of(PresetFactoryPolicy::selectionHosts(), [&](std::string_view allowed) {
        return lower == allowed || (lower.ends_with(allowed) && lower.size() > allowed.size() &&
                                    lower[lower.size() - allowed.size() - 1] == '.');
    });
}

// The address must resolve, be https and, when it carries the selection, name a listed host.
// Without the placeholder it is not held to the host list.
std::optional<std::string> addressViolation(std::string_view address) {
    const bool sendsSelection = address.find(selectionPlaceholder) != std::string_view::npos;
    std::string filled(address);
    for (std::size_t at = filled.find(selectionPlaceholder); at != std::string::npos;
         at = filled.find(selectionPlaceholder, at)) {
        filled.replace(at, selectionPlaceholder.size(), "selection");
    }
    const auto resolved = URLSafety::resolve(filled);
    if (!resolved) {
        return "opens an address the app refuses";
    }
    // The text as written is tested as well as the resolved scheme, so an address without a scheme
    // is refused even if resolving it yields https.
    if (!text::asciiLowerCased(address).starts_with("https://") ||
        text::asciiLowerCased(resolved->scheme()) != "https") {
        return "opens an address that is not https";
    }
    if (sendsSelection && !isSelectionHostAllowed(resolved->host())) {
        return "sends the selected text to a host that is not on the list";
    }
    return std::nullopt;
}

// Reports the first broken rule only, so a text that is too long and also holds a line break is
// refused for its length. With the limit of three, "abc" passes and "abcd" does not.
std::optional<std::string> typedTextViolation(std::string_view typed) {
    if (typed.empty()) {
        return "types an empty text";
    }
    if (text::characterCount(typed) > PresetFactoryPolicy::maxTypedCharacters) {
        return "types more than " + std::to_string(PresetFactoryPolicy::maxTypedCharacters) + " characters";
    }
    const auto codePoints = text::codePoints(typed);
    // Line feed, carriage return and tab are control characters in Unicode. The zero width space
    // (U+200B) is in the format category, so this test does not catch it.
    const bool hasControl = std::ranges::any_of(codePoints.begin(), codePoints.end(), [](char32_t scalar) {
        return text::generalCategory(scalar) == text::GeneralCategory::control;
    });
    if (hasControl) {
        return "types a control character or a line break";
    }
    if (TextSafety::hasInvisibleCharacter(typed)) {
        return "types an invisible character";
    }
    return std::nullopt;
}

// Gives the first broken rule of a key's action, or nothing when it is admitted. For window and
// system commands the list decides alone: a listed command passes whatever its assessed risk. That
// risk is consulted only for kinds without a rule of their own.
std::optional<std::string> violation(const Action& action) {
    if (const auto* shortcut = action.as<Action::Shortcut>()) {
        return shortcutViolation(shortcut->combo);
    }
    if (const auto* url = action.as<Action::OpenURL>()) {
        return addressViolation(url->address);
    }
    if (const auto* typing = action.as<Action::TypeText>()) {
        return typedTextViolation(typing->text);
    }
    if (const auto* window = action.as<Action::Window>()) {
        if (PresetFactoryPolicy::allowedWindowCommands().contains(window->command)) {
            return std::nullopt;
        }
        return "uses the window command “" + std::string(rawValue(window->command)) +
               "”, which a built-in preset may not";
    }
    if (const auto* system = action.as<Action::System>()) {
        if (PresetFactoryPolicy::allowedSystemCommands().contains(system->command)) {
            return std::nullopt;
        }
        return "uses the system command “" + std::string(rawValue(system->command)) +
               "”, which a built-in preset may not";
    }
    switch (action.kind()) {
    case ActionKind::openPath:
        return "opens a path (personal data does not belong in a built-in preset)";
    case ActionKind::runShortcut:
        return "runs a Shortcut of the owner";
    case ActionKind::runRoutine:
        return "runs a routine";
    default:
        return riskSentence(ActionAssessment::forAction(action).risk);
    }
}

} // namespace

const std::set<WindowCommand>& PresetFactoryPolicy::allowedWindowCommands() {
    // Starts from the full enumeration, so a window command added there is admitted unless it is
    // erased here too.
    static const std::set<WindowCommand> allowed = [] {
        std::set<WindowCommand> commands(allCases<WindowCommand>().begin(), allCases<WindowCommand>().end());
        commands.erase(WindowCommand::quitApp);
        return commands;
    }();
    return allowed;
}

const std::set<WindowCommand>& PresetFactoryPolicy::forbiddenWindowCommands() {
    static const std::set<WindowCommand> forbidden{WindowCommand::quitApp};
    return forbidden;
}

const std::set<SystemCommand>& PresetFactoryPolicy::allowedSystemCommands() {
    // Listed one by one, so a system command added to the enumeration is refused until it is
    // entered here.
    static const std::set<SystemCommand> allowed{
        SystemCommand::launchpad,
        SystemCommand::controlCenter,
        SystemCommand::notificationCenter,
        SystemCommand::emojiPalette,
        SystemCommand::nextInputSource,
        SystemCommand::pickScreenColor,
        SystemCommand::searchSelectionOnGoogle,
        SystemCommand::pastePlainText,
        SystemCommand::cleanCopiedURL,
        SystemCommand::displayOff,
        SystemCommand::toggleKeepAwake,
        SystemCommand::toggleDock,
        SystemCommand::toggleHiddenFiles,
    };
    return allowed;
}

const std::set<SystemCommand>& PresetFactoryPolicy::forbiddenSystemCommands() {
    static const std::set<SystemCommand> forbidden{SystemCommand::sleepMac, SystemCommand::logOut,
                                                   SystemCommand::switchUser, SystemCommand::emptyTrash,
                                                   SystemCommand::newFileHere};
    return forbidden;
}

const std::set<std::string, std::less<>>& PresetFactoryPolicy::allowedRiskyShortcuts() {
    static const std::set<std::string, std::less<>> allowed{"⌥⌘⎋"};
    return allowed;
}

std::span<const std::string_view> PresetFactoryPolicy::selectionHosts() {
    return selectionHostList;
}

// A key gives at most one sentence, since its check stops at the first broken rule. Knob modes are
// reported separately, so two modes with the same refused risk give the same sentence twice.
std::vector<std::string> PresetFactoryPolicy::violations(const PresetDocument& document) {
    std::vector<std::string> reasons;
    for (const KeyControl control : allCases<KeyControl>()) {
        const auto action = document.keys.find(control);
        if (action == document.keys.end()) {
            continue;
        }
        if (auto sentence = violation(action->second)) {
            reasons.push_back(document.id + " · " + std::string(label(control)) + ": " + *sentence);
        }
    }
    if (document.knob) {
        for (const PresetKnobMode& mode : document.knob->modes) {
            const ActionRisk risk = ActionAssessment::forKnobFunction(mode.function).risk;
            if (auto sentence = riskSentence(risk)) {
                reasons.push_back(document.id + " · knob: " + *sentence);
            }
        }
    }
    return reasons;
}

std::vector<std::string> PresetFactoryPolicy::refusalReasons(const PresetDocument& document,
                                                             std::vector<std::string> problems) {
    std::vector<std::string> broken = violations(document);
    problems.insert(problems.end(), std::make_move_iterator(broken.begin()),
                    std::make_move_iterator(broken.end()));
    return problems;
}

PresetAdmission PresetFactoryPolicy::admission(std::span<const PresetDocument> documents) {
    PresetAdmission result;
    for (const PresetDocument& document : documents) {
        std::vector<std::string> reasons = refusalReasons(document, PresetValidator::problems(document));
        if (reasons.empty()) {
            result.accepted.push_back(document);
        } else {
            // Reached only with a non-empty list, which upholds the promise of at least one
            // reason.
            result.rejected.push_back({document.id, std::move(reasons)});
        }
    }
    return result;
}

} // namespace kestrune
