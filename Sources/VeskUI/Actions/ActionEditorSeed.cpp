/*
 * Turns the action in force into the starting values of the editors, and holds the logic behind
 * the address and path fields. The seed functions test the action's kind and copy out its
 * parameter. An address entry moves between two states: apply either stores the normalised text or
 * raises the error flag, and a real edit lowers it again. Validity is computed from the text on
 * each question, so only the text and the flag need to be kept in step.
 */
#include "VeskUI/Actions/ActionEditorSeed.hpp"

#include "Platform/Files/PathNames.hpp"
#include "VeskRules/Catalog/SelectionTemplate.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/ActionsStrings.hpp"
#include "VeskUI/Design/WebAddress.hpp"

namespace kestrune {

std::optional<KeyCombo> ActionEditorSeed::combo(const Action& current) {
    if (const auto* shortcut = current.as<Action::Shortcut>()) {
        return shortcut->combo;
    }
    return std::nullopt;
}

std::optional<AppReference> ActionEditorSeed::app(const Action& current) {
    if (const auto* open = current.as<Action::OpenApp>()) {
        return open->app;
    }
    return std::nullopt;
}

std::optional<std::string> ActionEditorSeed::path(const Action& current) {
    if (const auto* open = current.as<Action::OpenPath>()) {
        return open->path;
    }
    return std::nullopt;
}

std::string ActionEditorSeed::address(const Action& current) {
    if (const auto* open = current.as<Action::OpenURL>()) {
        return open->address;
    }
    return {};
}

std::string ActionEditorSeed::selectionTemplate(const Action& current) {
    // An ordinary web address is not carried over, because this editor needs a place for the
    // selection; such an action starts from the web search like one of another kind.
    if (const auto* open = current.as<Action::OpenURL>();
        open && SelectionTemplate::isTemplate(open->address)) {
        return open->address;
    }
    return std::string(SelectionTemplate::webSearch);
}

std::optional<std::string> ActionEditorSeed::shortcutName(const Action& current) {
    if (const auto* run = current.as<Action::RunShortcut>()) {
        return run->name;
    }
    return std::nullopt;
}

std::string ActionEditorSeed::text(const Action& current) {
    if (const auto* type = current.as<Action::TypeText>()) {
        return type->text;
    }
    return {};
}

std::optional<KnobFunction> ActionEditorSeed::holdFunction(const Action& current) {
    // Two things can be absent: the action may have no hold effect, and the effect may have no
    // knob function.
    if (const HoldEffect* effect = current.holdEffect(); effect && effect->function()) {
        return *effect->function();
    }
    return std::nullopt;
}

std::optional<Uuid> ActionEditorSeed::routine(const Action& current) {
    if (const auto* run = current.as<Action::RunRoutine>()) {
        return run->routineID;
    }
    return std::nullopt;
}

std::optional<std::string> AddressEntry::storable() const {
    auto address = WebAddress::normalized(text);
    if (!address) {
        return std::nullopt;
    }
    // The checks use the normalised address, since that is what gets stored. A missing placeholder
    // is an error only for an entry that requires one, but a template must pass the refusal check
    // in the plain entry too.
    const bool isTemplate = SelectionTemplate::isTemplate(*address);
    if ((requiresSelection && !isTemplate) || (isTemplate && SelectionTemplate::refusal(*address))) {
        return std::nullopt;
    }
    return address;
}

bool AddressEntry::isInvalid() const {
    // Text that cannot be stored does not show as wrong until apply has raised the flag.
    return showsError && !storable();
}

bool AddressEntry::canApply() const {
    return text.find_first_not_of(" \t") != std::string::npos;
}

std::optional<std::string> AddressEntry::message() const {
    if (isInvalid()) {
        return errorText();
    }
    if (requiresSelection) {
        return L10n::tr("Escreva {selection} onde o texto selecionado deve entrar.");
    }
    return std::nullopt;
}

std::string AddressEntry::errorText() const {
    // The missing placeholder is named only when the address is otherwise valid; text that is no
    // address at all gets the general hint, even in the selection entry.
    if (requiresSelection && WebAddress::normalized(text) && !SelectionTemplate::isTemplate(text)) {
        return L10n::tr("Falta {selection} no endereço.");
    }
    return L10n::tr(ActionsStrings::validAddressHint);
}

std::optional<std::string> AddressEntry::apply() {
    auto address = storable();
    if (!address) {
        showsError = true;
        return std::nullopt;
    }
    text = *address;
    showsError = false;
    return address;
}

void AddressEntry::edit(std::string newText) {
    // Setting the same text again keeps the error, so a view that writes back an unchanged value
    // does not clear it.
    if (newText != text) {
        text = std::move(newText);
        showsError = false;
    }
}

PathDisplay PathDisplay::of(std::string_view path, const std::filesystem::path& home) {
    const std::string_view trimmed = path_names::withoutTrailingSlashes(path);
    const std::size_t slash = trimmed.rfind('/');
    // The root is shown as "/" in both fields, and a bare name without a slash gets an empty
    // detail.
    if (trimmed == "/" || slash == std::string_view::npos) {
        return {std::string(trimmed), trimmed == "/" ? "/" : ""};
    }
    // For "/etc" the only slash is at index 0, and cutting there would leave an empty folder, so
    // the root is written out.
    std::string folder(slash == 0 ? std::string_view("/") : trimmed.substr(0, slash));
    const std::string homeText(path_names::withoutTrailingSlashes(home.string()));
    // With home "/home/user", the path "/home/user/Docs/a.txt" gives the title "a.txt" and the
    // detail "~/Docs". The slash added to the prefix keeps "/home/user2" from being taken for the
    // home folder, and a home of "/" is left out because it would match each absolute path.
    if (!homeText.empty() && homeText != "/" && (folder == homeText || folder.starts_with(homeText + "/"))) {
        folder = "~" + folder.substr(homeText.size());
    }
    return {std::string(trimmed.substr(slash + 1)), std::move(folder)};
}

} // namespace kestrune
