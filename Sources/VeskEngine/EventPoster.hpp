#pragma once

#include "Platform/Input/PostedKeys.hpp"
#include "VeskEngine/EventPosting.hpp"

#include <array>
#include <functional>
#include <span>
#include <vector>

namespace kestrune {

class SyntheticInputSink;

// Builds the synthetic events of key combinations, media keys, scrolls and typed text and hands
// them to a sink (the uinput device, XTest, or a recording one). A combination follows both edges
// of its key, as a keyboard does: its down edge lifts the modifier keys the user holds that it
// does not carry, presses its own and then the key; its up edge releases the key, then its
// modifiers, and presses the lifted ones again. So the desktop's auto-repeat of a held combination
// repeats all of it. A modifier that was itself posted (the overview's Super alone) is the
// poster's own, not the user's; a combination begun while another is held carries that one's
// modifiers too, as two keys held together do. An up edge of a key the poster does not hold
// releases the key alone.
// `command` and `control` become Ctrl, `option` Alt, `shift` Shift; `function` posts nothing.
class EventPoster final : public EventPosting {
public:
    // `frontmostIsTerminal` tells whether the frontmost app is a terminal, where ⌘ and a letter
    // post Ctrl+Shift and the letter, as terminals copy, paste and open tabs.
    explicit EventPoster(SyntheticInputSink& sink, std::function<bool()> frontmostIsTerminal = nullptr);

    ActionResult postKey(std::uint16_t keyCode, Modifiers modifiers, bool isDown) override;
    ActionResult postMediaKey(MediaKey key, bool isDown) override;
    ActionResult postScroll(std::int32_t pixelsDown, std::int32_t pixelsRight) override;
    ActionResult postText(std::string_view text) override;

private:
    // A few modifier keys kept inline, so that posting a key allocates nothing.
    class KeyList {
    public:
        void add(std::uint16_t key);
        bool contains(std::uint16_t key) const;
        std::span<const std::uint16_t> all() const { return {keys_.data(), count_}; }

    private:
        std::array<std::uint16_t, 8> keys_{};
        std::size_t count_ = 0;
    };

    // A key held down for a combination, with what its down edge changed.
    struct HeldCombination {
        std::uint16_t key = 0;
        KeyList modifiers; // the combination's own, pressed before the key
        KeyList lifted;    // the user's, lifted before the key
    };

    ActionResult checkPermission() const;
    bool press(std::uint16_t key, const KeyList& modifiers);
    // Releases the key and the modifiers no other held combination needs (as its own or as its
    // key), and gives back what it lifted. The combination is no longer in `held_`.
    bool release(const HeldCombination& combination);
    // Sends the key and notes it as the poster's own.
    bool send(std::uint16_t key, bool isDown);

    SyntheticInputSink& sink_;
    std::function<bool()> frontmostIsTerminal_;
    PostedKeys posted_;
    std::vector<HeldCombination> held_;
};

} // namespace kestrune
