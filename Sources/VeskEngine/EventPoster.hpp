#pragma once

#include "Platform/Input/PostedKeys.hpp"
#include "VeskEngine/EventPosting.hpp"

#include <functional>

namespace kestrune {

class SyntheticInputSink;

// Builds the synthetic events of key combinations, media keys, scrolls and typed text and hands
// them to a sink (the uinput device, XTest, or a recording one). A posted key carries exactly its
// own modifiers: modifier keys the user holds are lifted around it and pressed again after; a
// modifier that was itself posted (the overview's Super alone) is the poster's own, not the user's.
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
    ActionResult checkPermission() const;
    ActionResult sendKey(std::uint16_t keyCode, Modifiers modifiers, bool isDown);

    SyntheticInputSink& sink_;
    std::function<bool()> frontmostIsTerminal_;
    PostedKeys posted_;
};

} // namespace kestrune
