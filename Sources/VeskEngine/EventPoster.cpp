/*
 * Translates key codes and modifiers into evdev keys and posts them, checking the sink's
 * permission before anything is sent. Key combinations go through the shared KeyCombinationPoster,
 * while media keys, scrolls and runs of text go straight to the sink behind it. Typed text is
 * split into pieces, and its key pieces come back through `postKey`.
 */
#include "VeskEngine/EventPoster.hpp"

#include "Platform/Input/SyntheticInputSink.hpp"
#include "Platform/Text/Text.hpp"
#include "VeskEngine/LinuxKeyTable.hpp"
#include "VeskEngine/TextPieces.hpp"

#include <linux/input-event-codes.h>
#include <string>

namespace kestrune {

namespace {

ActionResult creationFailed(std::string what) {
    return std::unexpected(ActionError(EventPostingError{std::move(what)}));
}

} // namespace

EventPoster::EventPoster(KeyCombinationPoster& combinations, std::function<bool()> frontmostIsTerminal)
    : combinations_(combinations)
    , sink_(combinations.sink())
    , frontmostIsTerminal_(std::move(frontmostIsTerminal)) {}

// Asked again at each post, so a permission gained or lost later takes effect without a new
// poster.
ActionResult EventPoster::checkPermission() const {
    if (!sink_.mayPost()) {
        return std::unexpected(ActionError(ActionFailure::accessibilityDenied()));
    }
    return {};
}

std::optional<EventPoster::Combination>
EventPoster::combinationOf(std::uint16_t keyCode, Modifiers modifiers,
                           const std::function<bool()>& frontmostIsTerminal) {
    const std::optional<std::uint16_t> key = LinuxKeyTable::keyCode(keyCode);
    if (!key) {
        return std::nullopt;
    }
    // The order of the tests matters: the terminal question comes last, so it is asked only when
    // its answer can change the result.
    const bool terminalLetter = modifiers.contains(Modifiers::command()) &&
                                LinuxKeyTable::isLetter(keyCode) && frontmostIsTerminal &&
                                frontmostIsTerminal();
    Combination combination{.key = *key, .modifiers = {}};
    // Command and control share one Ctrl, added once even when both are set. Command with a letter
    // gives Ctrl, and Ctrl+Shift in a terminal; command, option and a letter outside a terminal
    // give Ctrl+Alt.
    if (modifiers.contains(Modifiers::command()) || modifiers.contains(Modifiers::control())) {
        combination.modifiers.add(KEY_LEFTCTRL);
    }
    if (modifiers.contains(Modifiers::option())) {
        combination.modifiers.add(KEY_LEFTALT);
    }
    // One test for both reasons, so command+shift and a letter in a terminal adds Shift once, and
    // posts the same as without shift.
    if (modifiers.contains(Modifiers::shift()) || terminalLetter) {
        combination.modifiers.add(KEY_LEFTSHIFT);
    }
    return combination;
}

ActionResult EventPoster::postKey(std::uint16_t keyCode, Modifiers modifiers, bool isDown) {
    if (ActionResult permitted = checkPermission(); !permitted) {
        return permitted;
    }
    const auto failed = [keyCode] { return creationFailed("key " + std::to_string(keyCode)); };
    // A release names only the key and ignores `modifiers`: the combination poster knows what it
    // holds. The terminal question is not asked either, so a change of the frontmost app between
    // press and release does not matter.
    if (!isDown) {
        const std::optional<std::uint16_t> key = LinuxKeyTable::keyCode(keyCode);
        return key && combinations_.release(*key) ? ActionResult() : failed();
    }
    const std::optional<Combination> combination = combinationOf(keyCode, modifiers, frontmostIsTerminal_);
    return combination && combinations_.press(combination->key, combination->modifiers) ? ActionResult()
                                                                                        : failed();
}

ActionResult EventPoster::postMediaKey(MediaKey key, bool isDown) {
    if (ActionResult permitted = checkPermission(); !permitted) {
        return permitted;
    }
    // Bypasses the combination poster, so no modifiers are added or tracked for a media key.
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
    // Empty text succeeds even without permission, since nothing would be posted.
    if (text.empty()) {
        return {};
    }
    if (ActionResult permitted = checkPermission(); !permitted) {
        return permitted;
    }
    // Split before the lock is taken, to hold up other posting threads no longer than needed. The
    // lock lasts until the return, and `postKey` uses the same poster meanwhile, so it must admit
    // the thread that holds it.
    const std::vector<TypedPiece> pieces = TypedPiece::pieces(text);
    // No combination another thread posts lands inside the text.
    const auto typing = combinations_.exclusively();
    // Nothing is typed of a text that would come out with a character missing.
    for (const TypedPiece& piece : pieces) {
        // Only runs are checked here; a key piece has no run and fails, if at all, when it is
        // posted below.
        if (const std::string* run = piece.run()) {
            if (const std::optional<char32_t> missing = sink_.untypable(*run)) {
                return std::unexpected(
                    ActionError(ActionFailure::cannotType(kestrune::text::utf8(*missing))));
            }
        }
    }
    for (const TypedPiece& piece : pieces) {
        if (const std::uint16_t* key = piece.keyCode()) {
            // A full stroke without modifiers, down and then up. A failure ends the text at this
            // point, and the pieces before it stay typed.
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
