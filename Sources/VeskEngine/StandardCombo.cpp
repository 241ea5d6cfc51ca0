/*
 * Defines the fixed combinations as a table of macro lines, each expanding to one accessor with a
 * function-local static. A value is built on its first use, with thread-safe initialization, and
 * callers share it by reference until static destruction at exit.
 */
#include "VeskEngine/StandardCombo.hpp"

namespace kestrune {

namespace {

// Short names for the modifiers, so that a table line can list them bare; the macro places them
// between the braces of `Modifiers`.
constexpr Modifiers command = Modifiers::command();
constexpr Modifiers control = Modifiers::control();
constexpr Modifiers shift = Modifiers::shift();
constexpr Modifiers option = Modifiers::option();

} // namespace

// One function per combination, each building its value once.
#define KESTRUNE_COMBO(owner, name, code, label, ...)                                                        \
    const KeyCombo& owner::name() {                                                                          \
        static const KeyCombo combo{code, Modifiers{__VA_ARGS__}, label};                                    \
        return combo;                                                                                        \
    }

// This line becomes a function holding KeyCombo{8, Modifiers{command}, "⌘C"}. A line that ends
// after its label, such as `fullScreenKey`, gets an empty `Modifiers{}`. Codes may repeat: `undo`
// and `redo` share 6 and differ by shift.
KESTRUNE_COMBO(StandardCombo, copy, 8, "⌘C", command)
KESTRUNE_COMBO(StandardCombo, paste, 9, "⌘V", command)
KESTRUNE_COMBO(StandardCombo, cut, 7, "⌘X", command)
KESTRUNE_COMBO(StandardCombo, undo, 6, "⌘Z", command)
KESTRUNE_COMBO(StandardCombo, redo, 6, "⇧⌘Z", command, shift)
KESTRUNE_COMBO(StandardCombo, selectAll, 0, "⌘A", command)
KESTRUNE_COMBO(StandardCombo, back, 123, "⌥←", option)
KESTRUNE_COMBO(StandardCombo, forward, 124, "⌥→", option)
KESTRUNE_COMBO(StandardCombo, previousTab, 48, "⌃⇧⇥", control, shift)
KESTRUNE_COMBO(StandardCombo, nextTab, 48, "⌃⇥", control)
KESTRUNE_COMBO(StandardCombo, previousTabByPage, 116, "⌃⇞", control)
KESTRUNE_COMBO(StandardCombo, nextTabByPage, 121, "⌃⇟", control)
KESTRUNE_COMBO(StandardCombo, newTab, 17, "⌘T", command)
KESTRUNE_COMBO(StandardCombo, closeTab, 13, "⌘W", command)
KESTRUNE_COMBO(StandardCombo, reload, 15, "⌘R", command)
KESTRUNE_COMBO(StandardCombo, fullScreenKey, 103, "F11")
KESTRUNE_COMBO(StandardCombo, zoomIn, 24, "⌘=", command)
KESTRUNE_COMBO(StandardCombo, zoomOut, 27, "⌘−", command)
KESTRUNE_COMBO(StandardCombo, overview, 55, "⌘")
KESTRUNE_COMBO(StandardCombo, lockScreen, 12, "⌃⌘Q", command, control)

#undef KESTRUNE_COMBO

} // namespace kestrune
