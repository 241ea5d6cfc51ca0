#include "VeskEngine/EventPoster.hpp"

#include "Platform/Input/SyntheticInputSink.hpp"
#include "Platform/Text.hpp"
#include "VeskEngine/LinuxKeyTable.hpp"
#include "VeskEngine/TextPieces.hpp"

#include <algorithm>
#include <array>
#include <linux/input-event-codes.h>
#include <ranges>
#include <span>
#include <string>

namespace kestrune {

namespace {

// The modifier keys a combination posts, at most three, kept inline: posting a key allocates
// nothing.
class ModifierKeys {
public:
    void add(std::uint16_t key) { keys_[count_++] = key; }
    std::span<const std::uint16_t> all() const { return {keys_.data(), count_}; }

private:
    std::array<std::uint16_t, 3> keys_{};
    std::size_t count_ = 0;
};

ModifierKeys modifierKeys(Modifiers modifiers, bool addShift) {
    ModifierKeys keys;
    if (modifiers.contains(Modifiers::command()) || modifiers.contains(Modifiers::control())) {
        keys.add(KEY_LEFTCTRL);
    }
    if (modifiers.contains(Modifiers::option())) {
        keys.add(KEY_LEFTALT);
    }
    if (modifiers.contains(Modifiers::shift()) || addShift) {
        keys.add(KEY_LEFTSHIFT);
    }
    return keys;
}

// Both control keys count as "Ctrl", both shift keys as "Shift" and so on.
std::uint16_t leftForm(std::uint16_t key) {
    switch (key) {
    case KEY_RIGHTCTRL:
        return KEY_LEFTCTRL;
    case KEY_RIGHTALT:
        return KEY_LEFTALT;
    case KEY_RIGHTSHIFT:
        return KEY_LEFTSHIFT;
    case KEY_RIGHTMETA:
        return KEY_LEFTMETA;
    default:
        return key;
    }
}

ActionResult creationFailed(std::string what) {
    return std::unexpected(ActionError(EventPostingError{std::move(what)}));
}

} // namespace

EventPoster::EventPoster(SyntheticInputSink& sink, std::function<bool()> frontmostIsTerminal)
    : sink_(sink)
    , frontmostIsTerminal_(std::move(frontmostIsTerminal)) {}

ActionResult EventPoster::checkPermission() const {
    if (!sink_.mayPost()) {
        return std::unexpected(ActionError(ActionFailure::accessibilityDenied()));
    }
    return {};
}

ActionResult EventPoster::postKey(std::uint16_t keyCode, Modifiers modifiers, bool isDown) {
    if (ActionResult permitted = checkPermission(); !permitted) {
        return permitted;
    }
    return sendKey(keyCode, modifiers, isDown);
}

ActionResult EventPoster::sendKey(std::uint16_t keyCode, Modifiers modifiers, bool isDown) {
    const std::optional<std::uint16_t> key = LinuxKeyTable::keyCode(keyCode);
    const auto what = [keyCode] { return "key " + std::to_string(keyCode); };
    if (!key) {
        return creationFailed(what());
    }
    const bool terminalLetter = modifiers.contains(Modifiers::command()) &&
                                LinuxKeyTable::isLetter(keyCode) && frontmostIsTerminal_ &&
                                frontmostIsTerminal_();
    const ModifierKeys wanted = modifierKeys(modifiers, terminalLetter);
    std::vector<std::uint16_t> lifted;
    for (std::uint16_t held : sink_.heldModifierKeys()) {
        if (!posted_.contains(held) &&
            std::ranges::find(wanted.all(), leftForm(held)) == wanted.all().end()) {
            lifted.push_back(held);
        }
    }
    bool sent = true;
    for (std::uint16_t held : lifted) {
        sent = sent && sink_.key(held, false);
    }
    for (std::uint16_t modifier : wanted.all()) {
        sent = sent && sink_.key(modifier, true);
    }
    sent = sent && sink_.key(*key, isDown);
    if (sent) {
        posted_.note(*key, isDown);
    }
    for (std::uint16_t modifier : wanted.all() | std::views::reverse) {
        sent = sent && sink_.key(modifier, false);
    }
    for (std::uint16_t held : lifted) {
        sent = sent && sink_.key(held, true);
    }
    return sent ? ActionResult() : creationFailed(what());
}

ActionResult EventPoster::postMediaKey(MediaKey key, bool isDown) {
    if (ActionResult permitted = checkPermission(); !permitted) {
        return permitted;
    }
    if (!sink_.key(LinuxKeyTable::keyCode(key), isDown)) {
        return creationFailed("media key " + std::string(name(key)));
    }
    return {};
}

ActionResult EventPoster::postScroll(std::int32_t pixelsDown, std::int32_t pixelsRight) {
    if (ActionResult permitted = checkPermission(); !permitted) {
        return permitted;
    }
    if (!sink_.scroll(pixelsDown, pixelsRight)) {
        return creationFailed("scroll");
    }
    return {};
}

ActionResult EventPoster::postText(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    if (ActionResult permitted = checkPermission(); !permitted) {
        return permitted;
    }
    const std::vector<TypedPiece> pieces = TypedPiece::pieces(text);
    // Nothing is typed of a text that would come out with a character missing.
    for (const TypedPiece& piece : pieces) {
        if (const std::string* run = piece.run()) {
            if (const std::optional<char32_t> missing = sink_.untypable(*run)) {
                return std::unexpected(
                    ActionError(ActionFailure::cannotType(kestrune::text::utf8(*missing))));
            }
        }
    }
    for (const TypedPiece& piece : pieces) {
        if (const std::uint16_t* key = piece.keyCode()) {
            for (bool isDown : {true, false}) {
                if (ActionResult posted = postKey(*key, Modifiers(), isDown); !posted) {
                    return posted;
                }
            }
        } else if (!sink_.text(*piece.run())) {
            return creationFailed("text");
        }
    }
    return {};
}

} // namespace kestrune
