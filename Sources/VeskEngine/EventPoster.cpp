#include "VeskEngine/EventPoster.hpp"

#include "Platform/Input/SyntheticInputSink.hpp"
#include "Platform/Text/Text.hpp"
#include "VeskEngine/LinuxKeyTable.hpp"
#include "VeskEngine/TextPieces.hpp"
#include "VeskRules/KeyControl.hpp"

#include <algorithm>
#include <array>
#include <linux/input-event-codes.h>
#include <ranges>
#include <span>
#include <string>

namespace kestrune {

namespace {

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

void EventPoster::KeyList::add(std::uint16_t key) {
    if (count_ < keys_.size() && !contains(key)) {
        keys_[count_++] = key;
    }
}

bool EventPoster::KeyList::contains(std::uint16_t key) const {
    return std::ranges::find(all(), key) != all().end();
}

EventPoster::EventPoster(SyntheticInputSink& sink, std::function<bool()> frontmostIsTerminal)
    : sink_(sink)
    , frontmostIsTerminal_(std::move(frontmostIsTerminal)) {
    // One for each of the board's keys that may hold a combination at once.
    held_.reserve(enumCount<PhysicalInput>);
}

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
    const std::optional<std::uint16_t> key = LinuxKeyTable::keyCode(keyCode);
    const auto failed = [keyCode] { return creationFailed("key " + std::to_string(keyCode)); };
    if (!key) {
        return failed();
    }
    // An up edge ends the key's combination; so does a second down edge, as a key goes down once.
    if (const auto held = std::ranges::find(held_, *key, &HeldCombination::key); held != held_.end()) {
        const HeldCombination combination = *held;
        held_.erase(held);
        if (!release(combination)) {
            return failed();
        }
        if (!isDown) {
            return {};
        }
    } else if (!isDown) {
        return send(*key, false) ? ActionResult() : failed();
    }
    const bool terminalLetter = modifiers.contains(Modifiers::command()) &&
                                LinuxKeyTable::isLetter(keyCode) && frontmostIsTerminal_ &&
                                frontmostIsTerminal_();
    KeyList wanted;
    if (modifiers.contains(Modifiers::command()) || modifiers.contains(Modifiers::control())) {
        wanted.add(KEY_LEFTCTRL);
    }
    if (modifiers.contains(Modifiers::option())) {
        wanted.add(KEY_LEFTALT);
    }
    if (modifiers.contains(Modifiers::shift()) || terminalLetter) {
        wanted.add(KEY_LEFTSHIFT);
    }
    return press(*key, wanted) ? ActionResult() : failed();
}

bool EventPoster::press(std::uint16_t key, const KeyList& modifiers) {
    HeldCombination combination{.key = key, .modifiers = modifiers, .lifted = {}};
    for (std::uint16_t down : sink_.heldModifierKeys()) {
        if (!posted_.contains(down) && !modifiers.contains(leftForm(down))) {
            combination.lifted.add(down);
        }
    }
    bool sent = true;
    for (std::uint16_t lifted : combination.lifted.all()) {
        sent = sent && sink_.key(lifted, false);
    }
    for (std::uint16_t modifier : modifiers.all()) {
        sent = sent && (posted_.contains(modifier) || send(modifier, true));
    }
    sent = sent && send(key, true);
    if (!sent) {
        // Nothing of a combination that could not go down stays down.
        release(combination);
        return false;
    }
    held_.push_back(combination);
    return true;
}

bool EventPoster::release(const HeldCombination& combination) {
    bool sent = send(combination.key, false);
    for (std::uint16_t modifier : combination.modifiers.all() | std::views::reverse) {
        const bool stillWanted = std::ranges::any_of(held_, [modifier](const HeldCombination& other) {
            return other.key == modifier || other.modifiers.contains(modifier);
        });
        if (posted_.contains(modifier) && !stillWanted) {
            sent = send(modifier, false) && sent;
        }
    }
    for (std::uint16_t lifted : combination.lifted.all()) {
        sent = sink_.key(lifted, true) && sent;
    }
    return sent;
}

bool EventPoster::send(std::uint16_t key, bool isDown) {
    if (!sink_.key(key, isDown)) {
        return false;
    }
    posted_.note(key, isDown);
    return true;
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
