/*
 * Rates an action by how much attention it deserves and words the reason. `forAction` visits the
 * action's value and `ActionAssessor` sends each kind to a fixed rating or to the function for its
 * shortcut, knob function, command, path or address. Window and system actions take their rating
 * from the command registry, key combinations from the risky shortcut table. Nothing is stored
 * between calls, and the free functions at the end each pick one half of a fresh assessment.
 */
#include "VeskRules/Catalog/ActionAssessment.hpp"

#include "Platform/Text/Text.hpp"
#include "Platform/Text/Url.hpp"
#include "VeskRules/Catalog/CommandRegistry.hpp"
#include "VeskRules/Catalog/SelectionTemplate.hpp"
#include "VeskRules/Catalog/ShortcutFormatter.hpp"
#include "VeskRules/Catalog/ShortenedText.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/RiskyShortcuts.hpp"
#include "VeskRules/Safety/PathOpening.hpp"
#include "VeskRules/Safety/TextSafety.hpp"
#include "VeskRules/Safety/URLSafety.hpp"

#include <algorithm>

namespace kestrune {

namespace {

// Apps that take these schemes run scripts, macros or editor commands on the address's say-so.
constexpr std::string_view automationSchemes[] = {"shortcuts",
                                                  "raycast",
                                                  "hammerspoon",
                                                  "keyboardmaestro",
                                                  "kmtrigger",
                                                  "btt",
                                                  "bettertouchtool",
                                                  "alfred",
                                                  "alfredpreferences",
                                                  "iterm2",
                                                  "vscode",
                                                  "vscode-insiders",
                                                  "vscodium",
                                                  "cursor",
                                                  "xcode",
                                                  "zed",
                                                  "idea",
                                                  "jetbrains"};
// Compared with the host, not the scheme, so an address with this host counts as automation even
// when its scheme is missing from the list above.
constexpr std::string_view automationHost = "x-callback-url";

// Always fills in the summary, so it must not be called with `ActionRisk::safe`: that level has to
// come from `ActionAssessment::safe()`, which leaves the summary empty.
ActionAssessment assessed(ActionRisk risk, std::string summary) {
    return {risk, std::move(summary)};
}

// Where an address that sends the selection sends it: its host, or its scheme when it has none.
std::string selectionDestination(const Url& url) {
    const std::optional<std::string_view> host = url.host();
    if (host && !host->empty()) {
        return std::string(*host);
    }
    return std::string(url.scheme()) + "://";
}

// One overload per kind of action, so that a new kind cannot go unrated.
struct ActionAssessor {
    ActionAssessment operator()(const Action::Original&) const { return ActionAssessment::safe(); }
    ActionAssessment operator()(const Action::Disabled&) const { return ActionAssessment::safe(); }
    ActionAssessment operator()(const Action::Shortcut& value) const {
        return ActionAssessment::forShortcut(value.combo);
    }
    ActionAssessment operator()(const Action::OpenApp& value) const {
        return assessed(ActionRisk::opensExternal, L10n::tr("Abre o app %@", value.app.name));
    }
    ActionAssessment operator()(const Action::OpenPath& value) const {
        return ActionAssessment::forPath(value.path);
    }
    ActionAssessment operator()(const Action::OpenURL& value) const {
        return ActionAssessment::forAddress(value.address);
    }
    ActionAssessment operator()(const Action::RunShortcut& value) const {
        return assessed(ActionRisk::runsCode, L10n::tr("Executa o Atalho “%@”",
                                                       shortened(value.name, ActionAssessment::nameLimit)));
    }
    ActionAssessment operator()(const Action::TypeText& value) const {
        // An empty text types nothing, so there is nothing to warn about or to quote.
        if (value.text.empty()) {
            return ActionAssessment::safe();
        }
        // The text is put in its visible form before it is shortened, so the limit of 60
        // characters applies to what the user reads and not to the raw text.
        return assessed(ActionRisk::typesText,
                        L10n::tr("Digita o texto “%@”", shortened(TextSafety::visibleForm(value.text),
                                                                  ActionAssessment::nameLimit)));
    }
    ActionAssessment operator()(const Action::Builtin&) const { return ActionAssessment::safe(); }
    ActionAssessment operator()(const Action::KnobNextMode&) const { return ActionAssessment::safe(); }
    ActionAssessment operator()(const Action::WhileHeld& value) const {
        // The pointer is null when the held effect is not a knob function, and such an effect
        // rates as safe. Otherwise holding is rated like the knob function itself.
        const KnobFunction* function = value.effect.function();
        return function ? ActionAssessment::forKnobFunction(*function) : ActionAssessment::safe();
    }
    ActionAssessment operator()(const Action::NextLightEffect&) const { return ActionAssessment::safe(); }
    ActionAssessment operator()(const Action::RunRoutine&) const {
        return assessed(ActionRisk::runsCode, L10n::tr("Roda uma rotina"));
    }
    ActionAssessment operator()(const Action::Dictate&) const {
        return assessed(ActionRisk::typesText,
                        L10n::tr("Digita no campo em foco o que você falar ao microfone"));
    }
    ActionAssessment operator()(const Action::Window& value) const {
        // Wrapped in a `Command` so that the level and the wording come from the registry row, the
        // same one that titles the action in the picker.
        return ActionAssessment::forCommand(Command::window(value.command));
    }
    ActionAssessment operator()(const Action::System& value) const {
        return ActionAssessment::forCommand(Command::system(value.command));
    }
};

} // namespace

ActionAssessment ActionAssessment::forAction(const Action& action) {
    return std::visit(ActionAssessor{}, action.value());
}

ActionAssessment ActionAssessment::forShortcut(const KeyCombo& combo) {
    const std::optional<RiskyShortcut> row = RiskyShortcutTable::match(combo);
    if (!row) {
        return safe();
    }
    // The combination is written from the matched table row, not from `combo`, so a label stored
    // with the user's combination does not reach the summary.
    return assessed(ActionRisk::system,
                    L10n::tr("Atalho %@: %@",
                             ShortcutFormatter::text({row->keyCode, row->modifiers, row->notation}),
                             row->does.localized()));
}

ActionAssessment ActionAssessment::forKnobFunction(const KnobFunction& function) {
    const KnobKeyPair* pair = function.keyPair();
    if (pair == nullptr) {
        return safe();
    }
    // The order decides which summary is shown when both directions are risky: the
    // counter-clockwise one wins and the clockwise one is not mentioned.
    for (const KeyCombo* combo : {&pair->counterClockwise, &pair->clockwise}) {
        ActionAssessment assessment = forShortcut(*combo);
        if (assessment.risk != ActionRisk::safe) {
            return assessment;
        }
    }
    return safe();
}

ActionAssessment ActionAssessment::forCommand(const Command& command) {
    const CommandInfo& info = CommandRegistry::info(command);
    // Returns before the summary is looked at, so a safe command gets none even though it has a
    // title that could serve as one.
    if (info.risk == ActionRisk::safe) {
        return safe();
    }
    return assessed(info.risk, info.riskSummary ? info.riskSummary->localized() : info.localizedTitle());
}

ActionAssessment ActionAssessment::forPath(std::string_view path) {
    // The shortened path is for display only; the decision below is made on the full path, since
    // its end, which may be cut off here, can matter.
    const std::string shown = shortened(path, targetLimit);
    if (PathOpening::decision(path, false) == PathOpening::Decision::confirm) {
        return assessed(ActionRisk::runsCode,
                        L10n::tr("Abre o caminho %@ (pode executar um programa)", shown));
    }
    return assessed(ActionRisk::opensExternal, L10n::tr("Abre o caminho %@", shown));
}

ActionAssessment ActionAssessment::forAddress(std::string_view address) {
    // An address with a placeholder is resolved through a sample, because the real selection is
    // not known when the action is assessed. The resolved address is what the rest of the method
    // describes.
    const auto resolved = URLSafety::resolve(SelectionTemplate::validationSample(address));
    if (!resolved) {
        // Only a forbidden scheme gets the blocked level, because its summary needs the scheme to
        // name. Any other refusal ends as safe without a summary.
        const auto* forbidden = resolved.error().as<AddressRefusal::ForbiddenScheme>();
        if (forbidden == nullptr) {
            return safe();
        }
        // Quotes the trimmed address as typed, since a refused address has no resolved form to
        // show.
        return assessed(ActionRisk::blocked,
                        L10n::tr("Tenta abrir %@, mas o esquema “%@:” é recusado e nada será aberto",
                                 shortened(text::trimmed(address), targetLimit), forbidden->scheme));
    }
    // The test looks at the address as typed, while the destination comes from the resolved
    // sample. The summary names only the host or scheme, so the sample text put in for the
    // selection is not quoted as part of a longer address.
    if (SelectionTemplate::isTemplate(address)) {
        return assessed(ActionRisk::sendsSelection,
                        L10n::tr("Envia o texto selecionado para %@",
                                 shortened(selectionDestination(*resolved), targetLimit)));
    }
    // Chosen before the wording, so both sentences below can carry either level: scheme "zed"
    // gives `runsCode` with the app wording, while an ordinary https address gives `opensExternal`
    // with the short one.
    const ActionRisk risk = isAutomationAddress(*resolved) ? ActionRisk::runsCode : ActionRisk::opensExternal;
    const std::string shown = shortened(resolved->text(), targetLimit);
    if (!URLSafety::isWebScheme(resolved->scheme())) {
        // Not a browser's: the desktop hands it to whichever app claims the scheme.
        return assessed(risk, L10n::tr("Abre o endereço %@ no app que o sistema escolher para “%@:”", shown,
                                       text::asciiLowerCased(resolved->scheme())));
    }
    return assessed(risk, L10n::tr("Abre o endereço %@", shown));
}

bool ActionAssessment::isAutomationAddress(const Url& url) {
    // Lower-casing makes the match ignore ASCII case, so the list must stay in lower case. The
    // whole scheme has to match: "Raycast" is found, but a longer scheme that merely begins with
    // "raycast" is not.
    if (std::ranges::find(automationSchemes, text::asciiLowerCased(url.scheme())) !=
        std::end(automationSchemes)) {
        return true;
    }
    const std::optional<std::string_view> host = url.host();
    // An address without a host gives false here instead of reading an empty optional.
    return host && text::asciiLowerCased(*host) == automationHost;
}

// Builds the whole assessment, summary included, and keeps only the level. A caller that needs
// both level and summary does the work once by calling `ActionAssessment::forAction` itself.
ActionRisk risk(const Action& action) {
    return ActionAssessment::forAction(action).risk;
}

std::optional<std::string> riskSummary(const Action& action) {
    return ActionAssessment::forAction(action).summary;
}

ActionRisk risk(const KnobFunction& function) {
    return ActionAssessment::forKnobFunction(function).risk;
}

// Empty when the function is safe, so a caller can test the result itself to decide whether to
// show a warning.
std::optional<std::string> riskSummary(const KnobFunction& function) {
    return ActionAssessment::forKnobFunction(function).summary;
}

} // namespace kestrune
