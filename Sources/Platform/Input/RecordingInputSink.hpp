#pragma once

#include "Platform/Input/SyntheticInputSink.hpp"

#include <string>
#include <vector>

namespace kestrune {

// Keeps every event as a JSON line ({"key":30,"down":true}, {"scroll":[40,0]}, {"text":"ab"}),
// and, when given a file, appends each line to it, so that a run of the whole program can be
// checked from outside.
class RecordingInputSink final : public SyntheticInputSink {
public:
    RecordingInputSink() = default;
    explicit RecordingInputSink(std::string linesFile)
        : linesFile_(std::move(linesFile)) {}

    bool mayPost() const override { return permitted; }
    std::vector<std::uint16_t> heldModifierKeys() const override { return heldModifiers; }
    bool key(std::uint16_t keyCode, bool isDown) override;
    bool scroll(std::int32_t pixelsDown, std::int32_t pixelsRight) override;
    std::optional<char32_t> untypable(std::string_view run) override;
    bool text(std::string_view run) override;

    const std::vector<std::string>& lines() const { return lines_; }
    // The line a key's edge is kept as.
    static std::string keyLine(int keyCode, bool isDown);
    void clear() { lines_.clear(); }

    bool permitted = true;
    // Every later event fails (and is not recorded) while set.
    bool failing = false;
    std::vector<std::uint16_t> heldModifiers;
    // Characters that the keyboard layout cannot give.
    std::u32string untypableCharacters;

private:
    bool record(std::string line);

    std::string linesFile_;
    std::vector<std::string> lines_;
};

} // namespace kestrune
