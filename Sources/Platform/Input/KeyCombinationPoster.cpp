/*
 * Presses and releases key combinations on a sink while keeping two records under one lock: the
 * combinations now held, and the keys the poster itself has put down. A press works out which of
 * the user's modifiers to lift, sends everything in order and records the combination only once
 * all of it went down. A release undoes that press, and the records tell it which modifiers other
 * combinations still need. Keys of the poster's own go through send, which keeps the second record
 * true; the user's lifted keys go to the sink directly.
 */
#include "Platform/Input/KeyCombinationPoster.hpp"

#include "Platform/Input/SyntheticInputSink.hpp"

#include <algorithm>
#include <linux/input-event-codes.h>
#include <ranges>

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

// Room for every key of a keyboard that may hold a combination at once, so that a press does not
// allocate.
constexpr std::size_t combinationsHeldAtOnce = 32;

} // namespace

KeyCombinationPoster::KeyList::KeyList(std::initializer_list<std::uint16_t> keys) {
    for (const std::uint16_t key : keys) {
        add(key);
    }
}

void KeyCombinationPoster::KeyList::add(std::uint16_t key) {
    // A key already listed, or one beyond the eight places, is ignored.
    if (count_ < keys_.size() && !contains(key)) {
        keys_[count_++] = key;
    }
}

bool KeyCombinationPoster::KeyList::contains(std::uint16_t key) const {
    return std::ranges::find(all(), key) != all().end();
}

KeyCombinationPoster::KeyCombinationPoster(SyntheticInputSink& sink)
    : sink_(sink) {
    held_.reserve(combinationsHeldAtOnce);
}

std::shared_ptr<KeyCombinationPoster>
KeyCombinationPoster::sharing(std::shared_ptr<SyntheticInputSink> sink) {
    // The sink is declared before the poster because members are built in order and the poster
    // takes a reference to it; it is also destroyed after the poster.
    struct Owner {
        explicit Owner(std::shared_ptr<SyntheticInputSink> owned)
            : sink(std::move(owned))
            , poster(*sink) {}
        std::shared_ptr<SyntheticInputSink> sink;
        KeyCombinationPoster poster;
    };
    auto owner = std::make_shared<Owner>(std::move(sink));
    // The pointer shares ownership of the whole Owner but points at the poster inside it, so the
    // sink lives as long as any copy.
    return {owner, &owner->poster};
}

bool KeyCombinationPoster::press(std::uint16_t key, const KeyList& modifiers) {
    const std::scoped_lock lock(mutex_);
    if (const auto held = std::ranges::find(held_, key, &HeldCombination::key); held != held_.end()) {
        const HeldCombination combination = *held;
        // Removed before the release: releaseHeld asks what the remaining combinations need, and
        // this one would otherwise keep its own modifiers down. The copy is needed because erasing
        // ends the iterator.
        held_.erase(held);
        if (!releaseHeld(combination)) {
            return false;
        }
    }
    return pressHeld(key, modifiers);
}

bool KeyCombinationPoster::release(std::uint16_t key) {
    const std::scoped_lock lock(mutex_);
    if (const auto held = std::ranges::find(held_, key, &HeldCombination::key); held != held_.end()) {
        const HeldCombination combination = *held;
        held_.erase(held);
        return releaseHeld(combination);
    }
    return send(key, false);
}

bool KeyCombinationPoster::pressHeld(std::uint16_t key, const KeyList& modifiers) {
    HeldCombination combination{.key = key, .modifiers = modifiers, .lifted = {}};
    for (const std::uint16_t down : sink_.heldModifierKeys()) {
        // With Ctrl wanted, a right Ctrl held by the user counts as Ctrl and stays, while a held
        // Shift is lifted.
        if (!posted_.contains(down) && !modifiers.contains(leftForm(down))) {
            combination.lifted.add(down);
        }
    }
    bool sent = true;
    for (const std::uint16_t lifted : combination.lifted.all()) {
        // After the first failure nothing more is sent, as sent stays false and stops each later
        // call.
        sent = sent && sink_.key(lifted, false);
    }
    for (const std::uint16_t modifier : modifiers.all()) {
        // A modifier the poster already holds down for another combination is not pressed a second
        // time.
        sent = sent && (posted_.contains(modifier) || send(modifier, true));
    }
    sent = sent && send(key, true);
    if (!sent) {
        // The combination is not in held_ yet, so its modifiers go up unless another one needs
        // them.
        releaseHeld(combination);
        return false;
    }
    held_.push_back(combination);
    return true;
}

bool KeyCombinationPoster::releaseHeld(const HeldCombination& combination) {
    bool sent = send(combination.key, false);
    for (const std::uint16_t modifier : combination.modifiers.all() | std::views::reverse) {
        // With Ctrl+C and Ctrl+V both held, releasing C leaves Ctrl down for V. A modifier held as
        // a key in its own right counts as wanted too.
        const bool stillWanted = std::ranges::any_of(held_, [modifier](const HeldCombination& other) {
            return other.key == modifier || other.modifiers.contains(modifier);
        });
        if (posted_.contains(modifier) && !stillWanted) {
            // The call stands before the && so that one failure does not keep the remaining keys
            // from being let go.
            sent = send(modifier, false) && sent;
        }
    }
    for (const std::uint16_t lifted : combination.lifted.all()) {
        // Sent past the poster's record, since a key noted there would no longer be taken for the
        // user's.
        sent = sink_.key(lifted, true) && sent;
    }
    return sent;
}

bool KeyCombinationPoster::send(std::uint16_t key, bool isDown) {
    if (!sink_.key(key, isDown)) {
        return false;
    }
    // Noted only after the sink took it, so a refused key leaves the record unchanged.
    posted_.note(key, isDown);
    return true;
}

} // namespace kestrune
