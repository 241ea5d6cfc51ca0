/*
 * Keeps a colour and the text of its code field in step. A ready colour or a slider replaces both
 * at once through of, while typing always stores a new text but changes the colour only when the
 * text reads as one. The two may therefore differ until the text is valid again.
 */
#include "VeskUI/KeyColors/KeyColorDraft.hpp"

#include <cmath>
#include <cstdint>

namespace kestrune {

KeyColorDraft KeyColorDraft::of(std::optional<KeyColor> color) {
    const KeyColor shown = color.value_or(defaultColor);
    return {shown, shown.hex()};
}

std::optional<KeyColor> KeyColorDraft::typed(std::string_view text) {
    if (text == hexText) {
        return std::nullopt;
    }
    const std::optional<KeyColor> read = KeyColor::fromHex(text);
    // A text that cannot be read leaves the colour alone, but is still stored below, so isValid
    // turns false.
    color = read.value_or(color);
    hexText = std::string(text);
    return read;
}

std::uint8_t KeyColorDraft::channel(KeyColorChannel channel) const {
    switch (channel) {
    case KeyColorChannel::red:
        return color.red;
    case KeyColorChannel::green:
        return color.green;
    case KeyColorChannel::blue:
        return color.blue;
    }
    return 0;
}

void KeyColorDraft::setChannel(KeyColorChannel channel, double value) {
    // 127.5 becomes 128; values outside the byte range are clamped when the colour is made.
    const std::int64_t rounded = std::llround(value);
    const auto pick = [&](KeyColorChannel own) -> std::int64_t {
        return own == channel ? rounded : this->channel(own);
    };
    *this = of(KeyColor::clamped(pick(KeyColorChannel::red), pick(KeyColorChannel::green),
                                 pick(KeyColorChannel::blue)));
}

std::optional<KeyColor> KeyColorDraft::released() const {
    return isValid() ? std::optional(color) : std::nullopt;
}

} // namespace kestrune
