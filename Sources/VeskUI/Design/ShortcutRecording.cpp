/*
 * Turns key events into one recorded combination. start installs a tap that feeds handle, which
 * follows the held modifiers until a key ends the recording. State changes go through setState,
 * which tells the observers only when something differs.
 */
#include "VeskUI/Design/ShortcutRecording.hpp"

#include "VeskRules/Catalog/ShortcutFormatter.hpp"

namespace kestrune {

namespace {
constexpr std::uint16_t escapeKey = 53;
}

ShortcutRecording::ShortcutRecording(KeyEventTaps& taps)
    : taps_(taps)
    , self_(std::make_shared<ShortcutRecording*>(this)) {}

ShortcutRecording::~ShortcutRecording() {
    *self_ = nullptr;
}

void ShortcutRecording::observe(std::function<void()> observer) {
    observers_.push_back(std::move(observer));
}

void ShortcutRecording::start(std::function<void(KeyCombo)> onCapture) {
    stop();
    onCapture_ = std::move(onCapture);
    setState(true, heldModifiers_);
    tap_ = taps_.tap([weak = std::weak_ptr<ShortcutRecording*>(self_)](const RecordedKeyEvent& event) {
        const auto self = weak.lock();
        return self && *self && (*self)->handle(event);
    });
}

void ShortcutRecording::stop() {
    tap_.reset();
    onCapture_ = nullptr;
    setState(false, Modifiers());
}

bool ShortcutRecording::handle(const RecordedKeyEvent& event) {
    if (!isActive_) {
        return false;
    }
    const Modifiers withoutFunction = event.modifiers.subtracting(Modifiers::function());
    if (event.kind == RecordedKeyEvent::Kind::modifiersChanged) {
        setState(true, withoutFunction);
        // Modifier changes are followed but not swallowed, so the application still sees them.
        return false;
    }
    // fn is left out of this test: fn with Escape cancels too, while ⌘ with Escape is recorded.
    if (event.keyCode == escapeKey && withoutFunction.isEmpty()) {
        stop();
        return true;
    }
    const Modifiers modifiers = ShortcutFormatter::recordedModifiers(event.keyCode, event.modifiers);
    KeyCombo combo{event.keyCode, modifiers,
                   ShortcutFormatter::recordedLabel(event.keyCode, modifiers, event.baseCharacter)};
    // Moved out first because stop clears the callback. stop comes before the call, so that a
    // callback may start a new recording without having it ended here.
    auto onCapture = std::move(onCapture_);
    stop();
    if (onCapture) {
        onCapture(std::move(combo));
    }
    return true;
}

void ShortcutRecording::setState(bool isActive, Modifiers held) {
    if (isActive == isActive_ && held == heldModifiers_) {
        return;
    }
    isActive_ = isActive;
    heldModifiers_ = held;
    for (const auto& observer : observers_) {
        observer();
    }
}

} // namespace kestrune
