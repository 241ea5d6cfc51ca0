#pragma once

#include "Platform/Input/KeyCombinationPoster.hpp"
#include "VeskEngine/EventPosting.hpp"

#include <functional>
#include <optional>

namespace kestrune {

class SyntheticInputSink;

// Builds the synthetic events of key combinations, media keys, scrolls and typed text and hands
// them to a sink (the uinput device, XTest, or a recording one). Key combinations go through the
// sink's one owner of held combinations, which every thread that posts keys shares (see
// `KeyCombinationPoster`), so the desktop's auto-repeat of a held combination repeats all of it.
// `command` and `control` become Ctrl, `option` Alt, `shift` Shift; `function` posts nothing.
class EventPoster final : public EventPosting {
public:
    // `frontmostIsTerminal` tells whether the frontmost app is a terminal, where ⌘ and a letter
    // post Ctrl+Shift and the letter, as terminals copy, paste and open tabs. `combinations` must
    // outlive the poster.
    explicit EventPoster(KeyCombinationPoster& combinations,
                         std::function<bool()> frontmostIsTerminal = nullptr);

    // What a key combination presses: its evdev key and the left-hand modifier keys with it; none
    // for a key code no evdev key has. `frontmostIsTerminal` is asked only for ⌘ and a letter.
    struct Combination {
        std::uint16_t key = 0;
        KeyCombinationPoster::KeyList modifiers;
    };
    static std::optional<Combination> combinationOf(std::uint16_t keyCode, Modifiers modifiers,
                                                    const std::function<bool()>& frontmostIsTerminal);

    ActionResult postKey(std::uint16_t keyCode, Modifiers modifiers, bool isDown) override;
    ActionResult postMediaKey(MediaKey key, bool isDown) override;
    ActionResult postScroll(std::int32_t pixelsDown, std::int32_t pixelsRight) override;
    ActionResult postText(std::string_view text) override;

private:
    ActionResult checkPermission() const;

    KeyCombinationPoster& combinations_;
    SyntheticInputSink& sink_;
    std::function<bool()> frontmostIsTerminal_;
};

} // namespace kestrune
