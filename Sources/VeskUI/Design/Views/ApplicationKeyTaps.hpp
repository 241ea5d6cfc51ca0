#pragma once

#include "VeskUI/Design/ShortcutRecording.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <memory>
#include <optional>

namespace kestrune {

// The key events of the application's windows, for the shortcut field's recordings.
class ApplicationKeyTaps final : public KeyEventTaps {
public:
    std::unique_ptr<Tap> tap(Handler handler) override;
};

// The keyboard's virtual key code of a key Qt reports; none for a key that has none.
std::optional<std::uint16_t> virtualKeyCode(int qtKey);
// Ctrl plays the part of ⌘ on this desktop (combinations with ⌘ are sent as Ctrl), Alt of ⌥.
Modifiers modifiersOf(Qt::KeyboardModifiers modifiers);

} // namespace kestrune
