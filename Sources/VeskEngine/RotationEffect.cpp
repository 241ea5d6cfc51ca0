/*
 * Translates one knob step into the effect it should have: a function's kind picks the family of
 * effect, and the turn direction picks the member of that family. The helpers at the top build key
 * combinations with their display labels, and the switch below draws on them or on the shared
 * standard combinations. Nothing is sent from here; the result is a plain value for the caller to
 * carry out.
 */
#include "VeskEngine/RotationEffect.hpp"

#include "VeskEngine/StandardCombo.hpp"
#include "VeskRules/Knob/KnobFunction.hpp"

#include <utility>

namespace kestrune {

namespace {

// Arrow and paging keys in the key codes that key combinations store.
constexpr std::uint16_t leftArrow = 123;
constexpr std::uint16_t rightArrow = 124;
constexpr std::uint16_t downArrow = 125;
constexpr std::uint16_t upArrow = 126;
constexpr std::uint16_t pageUp = 116;
constexpr std::uint16_t pageDown = 121;
constexpr std::uint16_t leftBracket = 33;
constexpr std::uint16_t rightBracket = 30;

// The counter-clockwise combination comes first, so a call lists the pair in left-to-right turn
// order. For example, `pick(true, undo, redo)` returns the redo combination. Both are built before
// the choice and the other is discarded.
KeyCombo pick(bool clockwise, KeyCombo counterClockwise, KeyCombo clockwiseCombo) {
    return clockwise ? std::move(clockwiseCombo) : std::move(counterClockwise);
}

// The prefix has to spell out the same keys as `modifiers`, because the label is not derived from
// them. A clockwise turn with Control and "⌃" gives key code 124 labelled "⌃→".
KeyCombo arrow(bool clockwise, Modifiers modifiers, std::string_view prefix) {
    return KeyCombo{clockwise ? rightArrow : leftArrow, modifiers,
                    std::string(prefix) + (clockwise ? "→" : "←")};
}

KeyCombo bare(std::uint16_t keyCode, std::string label) {
    return KeyCombo{keyCode, Modifiers(), std::move(label)};
}

} // namespace

RotationEffect RotationEffect::effect(const KnobFunction& function, bool clockwise) {
    switch (function.kind()) {
    case KnobFunctionKind::volume:
        return clockwise ? MediaKey::soundUp : MediaKey::soundDown;
    case KnobFunctionKind::brightness:
        return clockwise ? MediaKey::brightnessUp : MediaKey::brightnessDown;
    case KnobFunctionKind::mediaTrack:
        return clockwise ? MediaKey::next : MediaKey::previous;
    // Scrolling and light brightness give equal values for both directions, so the caller must
    // keep the direction itself.
    case KnobFunctionKind::scrollVertical:
        return ScrollAxis::vertical;
    case KnobFunctionKind::scrollHorizontal:
        return ScrollAxis::horizontal;
    case KnobFunctionKind::lightBrightness:
        return LightBrightness{};
    case KnobFunctionKind::zoom:
        return pick(clockwise, StandardCombo::zoomOut(), StandardCombo::zoomIn());
    case KnobFunctionKind::undoRedo:
        return pick(clockwise, StandardCombo::undo(), StandardCombo::redo());
    // Workspaces and an app's windows belong to the window manager, not to the app in front.
    case KnobFunctionKind::spaces:
        return clockwise ? WindowManagerAction::nextWorkspace : WindowManagerAction::previousWorkspace;
    case KnobFunctionKind::appWindows:
        return clockwise ? WindowManagerAction::nextAppWindow : WindowManagerAction::previousAppWindow;
    case KnobFunctionKind::history:
        return pick(clockwise, StandardCombo::back(), StandardCombo::forward());
    case KnobFunctionKind::switchTabs:
        if (function.tabSwitchStyle() == TabSwitchStyle::brackets) {
            return pick(clockwise, StandardCombo::previousTabByPage(), StandardCombo::nextTabByPage());
        }
        // Every tab style other than brackets ends up with this pair.
        return pick(clockwise, StandardCombo::previousTab(), StandardCombo::nextTab());
    // Here the caret moves word-wise with Ctrl and an arrow; Alt and an arrow would go a page back
    // or forward in browsers and file managers.
    case KnobFunctionKind::textCursor:
        return function.textUnit() == TextUnit::word ? arrow(clockwise, Modifiers::control(), "⌃")
                                                     : arrow(clockwise, Modifiers(), "");
    // The same arrows as for the text cursor with Shift added, which extends the selection instead
    // of moving the caret.
    case KnobFunctionKind::selectText:
        return function.textUnit() == TextUnit::word
                   ? arrow(clockwise, Modifiers{Modifiers::control(), Modifiers::shift()}, "⌃⇧")
                   : arrow(clockwise, Modifiers::shift(), "⇧");
    case KnobFunctionKind::listItems:
        return clockwise ? bare(downArrow, "↓") : bare(upArrow, "↑");
    // Equal to the effect of a text cursor that does not move by word: a bare left or right arrow.
    case KnobFunctionKind::frameStep:
        return arrow(clockwise, Modifiers(), "");
    case KnobFunctionKind::brushSize:
        return clockwise ? bare(rightBracket, "]") : bare(leftBracket, "[");
    case KnobFunctionKind::page:
        return clockwise ? bare(pageDown, "⇟") : bare(pageUp, "⇞");
    // Relies on a function of this kind carrying a key pair.
    case KnobFunctionKind::customPair:
        return clockwise ? function.keyPair()->clockwise : function.keyPair()->counterClockwise;
    }
    // Each case above returns, so this is reached only by a kind value outside them; it keeps the
    // function from running off its end without a result.
    return LightBrightness{};
}

} // namespace kestrune
