/*
 * Turns the resolved bindings of the shown profile into what the page draws and speaks for each
 * control. ControlPresentations builds one KeyPresentation per control and one KnobPresentation;
 * their constructors copy what they need, so titles and spoken labels are worked out later from
 * those values alone, in the language then in force. controlOrigin decides for keys and knob alike
 * whether a binding counts as inherited, and the spoken labels name that inheritance.
 */
#include "VeskUI/Keyboard/KeyPresentation.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskRules/Routines/RoutineStepPresentation.hpp"
#include "VeskUI/KeyColors/KeyColorNames.hpp"

#include <algorithm>

namespace kestrune {

namespace {

// Copies the one routine a run-routine action names, so the list has no or one item; it is empty
// too when no routine has that id.
std::vector<Routine> routinesNamedBy(const Action& action, std::span<const Routine> routines) {
    const auto* run = action.as<Action::RunRoutine>();
    if (run == nullptr) {
        return {};
    }
    const auto found = std::ranges::find(routines, run->routineID, &Routine::id);
    return found != routines.end() ? std::vector{*found} : std::vector<Routine>{};
}

const std::string nonBreakingSpace = "\u00A0";

std::string withNonBreakingSpaces(std::string text) {
    // The search goes on from the replaced place, which no longer holds a plain space, so the loop
    // ends.
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at)) {
        text.replace(at, 1, nonBreakingSpace);
    }
    return text;
}

// Parts of a spoken label are read in order, a comma between them.
std::string joinedLabel(std::initializer_list<std::optional<std::string>> parts) {
    std::string label;
    for (const auto& part : parts) {
        if (part) {
            // Absent parts leave no stray comma: “A”, none, “B” gives “A, B”.
            label += label.empty() ? *part : ", " + *part;
        }
    }
    return label;
}

std::optional<std::string> inheritedPart(ControlOrigin origin) {
    return origin == ControlOrigin::inheritedFromGlobal ? std::optional(L10n::tr("Todos os apps"))
                                                        : std::nullopt;
}

std::optional<std::string> colorPart(std::string_view format, const std::optional<KeyColor>& color) {
    return color ? std::optional(L10n::tr(format, KeyColorNames::name(*color))) : std::nullopt;
}

} // namespace

ControlOrigin controlOrigin(const BindingSource& source, const Profile& shown) {
    if (source.isKeyboardDefault()) {
        return ControlOrigin::keyboardDefault;
    }
    // A source other than the keyboard default is taken to have a profile id, so the check above
    // has to come first.
    if (*source.profileID() != shown.id) {
        return ControlOrigin::inheritedFromGlobal;
    }
    return shown.isGlobal() ? ControlOrigin::global : ControlOrigin::overridden;
}

// `action` is declared before `routines` and so is set first, which the routine lookup needs; the
// `routines` passed to that lookup is the parameter, not the member.
KeyPresentation::KeyPresentation(KeyControl control, const ResolvedBindings& bindings, const Profile& shown,
                                 std::span<const Routine> routines)
    : control(control)
    , action(bindings.action(control))
    , origin(controlOrigin(bindings.key(control).source, shown))
    , isAppProfile(!shown.isGlobal())
    , routines(routinesNamedBy(action, routines))
    , color(bindings.color(control))
    , isColorInherited(bindings.isColorInherited(control)) {}

std::string KeyPresentation::actionTitle() const {
    // An action of kind original reads the same whether a profile sets it or none does.
    if (origin == ControlOrigin::keyboardDefault || action.kind() == ActionKind::original) {
        return L10n::tr(control == KeyControl::knobPress ? "Função original" : "Tecla original");
    }
    return title(action, routines);
}

std::string KeyPresentation::name() const {
    return control == KeyControl::knobPress ? L10n::tr("Pressionar o knob") : std::string(label(control));
}

std::string KeyPresentation::accessibilityLabel() const {
    return joinedLabel({name(), actionTitle(), inheritedPart(origin), colorPart("cor %@", color)});
}

KnobPresentation::KnobPresentation(const ResolvedBindings& bindings, const Profile& shown,
                                   const KnobModeState& modeState)
    : rotation(bindings.rotation ? std::optional(bindings.rotation->value) : std::nullopt)
    , origin(ControlOrigin::keyboardDefault)
    , isAppProfile(!shown.isGlobal())
    , pressColor(bindings.color(KeyControl::knobPress)) {
    // Without an owner the origin stays keyboardDefault and no current mode is set; with one, the
    // rotation is taken to exist and is dereferenced.
    if (const auto owner = bindings.rotationOwner()) {
        origin = controlOrigin(bindings.rotation->source, shown);
        currentMode = modeState.currentMode(*rotation, *owner);
    }
}

std::optional<std::string> KnobPresentation::position() const {
    if (!rotation || !rotation->cycles() || !currentMode) {
        return std::nullopt;
    }
    const auto modes = rotation->modes();
    const auto found = std::ranges::find(modes, currentMode->id, &KnobMode::id);
    if (found == modes.end()) {
        return std::nullopt;
    }
    // Places count from 1: the second of five modes, at index 1, gives “2 de 5”.
    return L10n::tr("%d de %d", found - modes.begin() + 1, modes.size());
}

std::string KnobPresentation::functionTitle() const {
    std::string title = currentMode ? currentMode->function.title() : L10n::tr("Knob original");
    if (const auto place = position()) {
        // A title that wraps keeps "·" at the end of its line and "2 de 5" whole on the next.
        title += nonBreakingSpace + "· " + withNonBreakingSpaces(*place);
    }
    return title;
}

std::string KnobPresentation::accessibilityLabel() const {
    return joinedLabel({L10n::tr("Knob, girar: %@", functionTitle()), inheritedPart(origin),
                        colorPart("pressionar, cor %@", pressColor)});
}

ControlPresentations::ControlPresentations(const ResolvedBindings& bindings, const Profile& shown,
                                           const KnobModeState& modeState, std::span<const Routine> routines)
    : knob(bindings, shown, modeState) {
    keys.reserve(enumCount<KeyControl>);
    // key() indexes by the control's enum value, so there has to be one entry for each control, in
    // enum order.
    for (const KeyControl control : allCases<KeyControl>()) {
        keys.emplace_back(control, bindings, shown, routines);
    }
}

} // namespace kestrune
