#pragma once

#include "VeskRules/KeyCombo.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

// A key event of the application's own windows, as the recorder reads it.
struct RecordedKeyEvent {
    enum class Kind { keyDown, modifiersChanged };
    Kind kind = Kind::keyDown;
    std::uint16_t keyCode = 0;
    Modifiers modifiers;
    // What the key types with no modifier applied; none for a modifier change.
    std::optional<std::string> baseCharacter;
};

// Where a recording listens: while a tap lives, the handler sees every key event of the
// application's windows and returns whether it swallowed it.
class KeyEventTaps {
public:
    using Handler = std::function<bool(const RecordedKeyEvent&)>;
    class Tap {
    public:
        virtual ~Tap() = default;
    };
    virtual ~KeyEventTaps() = default;
    virtual std::unique_ptr<Tap> tap(Handler handler) = 0;
};

// Records one key combination. Idle, or recording with one tap and one callback; a recording ends
// when a key is recorded, when Escape alone cancels it, or when it is stopped. Main loop only.
class ShortcutRecording {
public:
    explicit ShortcutRecording(KeyEventTaps& taps);
    ~ShortcutRecording();
    ShortcutRecording(const ShortcutRecording&) = delete;
    ShortcutRecording& operator=(const ShortcutRecording&) = delete;

    bool isActive() const { return isActive_; }
    // The modifiers held right now during a recording, fn left out.
    Modifiers heldModifiers() const { return heldModifiers_; }
    // Called when isActive or heldModifiers change.
    void observe(std::function<void()> observer);

    // Replaces a running recording.
    void start(std::function<void(KeyCombo)> onCapture);
    void stop();

    // What the tap hands in; true when the event is swallowed.
    bool handle(const RecordedKeyEvent& event);

private:
    void setState(bool isActive, Modifiers held);

    KeyEventTaps& taps_;
    std::unique_ptr<KeyEventTaps::Tap> tap_;
    std::function<void(KeyCombo)> onCapture_;
    bool isActive_ = false;
    Modifiers heldModifiers_;
    std::vector<std::function<void()>> observers_;
    // Lets a tap that outlives the recorder find it gone.
    std::shared_ptr<ShortcutRecording*> self_;
};

} // namespace kestrune
