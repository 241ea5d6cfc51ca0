#pragma once

#include "VeskEngine/ActionError.hpp"
#include "VeskEngine/MediaKey.hpp"
#include "VeskRules/Modifiers.hpp"

#include <cstdint>
#include <string_view>

namespace kestrune {

// The one way synthetic input reaches the desktop. Every operation fails with
// `accessibilityDenied` when events may not be posted, and with an `EventPostingError` when an
// event cannot be created.
class EventPosting {
public:
    virtual ~EventPosting() = default;

    // `keyCode` is one of the virtual key codes that key combinations store.
    virtual ActionResult postKey(std::uint16_t keyCode, Modifiers modifiers, bool isDown) = 0;
    virtual ActionResult postMediaKey(MediaKey key, bool isDown) = 0;
    // Positive values scroll towards the end of the document and to the right.
    virtual ActionResult postScroll(std::int32_t pixelsDown, std::int32_t pixelsRight) = 0;
    // Types the text: nothing for an empty one.
    virtual ActionResult postText(std::string_view text) = 0;
};

} // namespace kestrune
