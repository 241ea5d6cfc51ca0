/*
 * Turns each posted event into one line of JSON and passes it to a single recording step, which
 * keeps it in memory and, if a file is named, appends it there. That step also decides the result,
 * so the failure switch works alike for keys, scrolling and text.
 */
#include "Platform/Input/RecordingInputSink.hpp"

#include "Platform/Text/Text.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

namespace kestrune {

bool RecordingInputSink::key(std::uint16_t keyCode, bool isDown) {
    return record(keyLine(keyCode, isDown));
}

std::string RecordingInputSink::keyLine(int keyCode, bool isDown) {
    // The json object sorts its names, so pressing key 30 is kept as {"down":true,"key":30}.
    return nlohmann::json{{"key", keyCode}, {"down", isDown}}.dump();
}

bool RecordingInputSink::scroll(std::int32_t pixelsDown, std::int32_t pixelsRight) {
    return record(nlohmann::json{{"scroll", {pixelsDown, pixelsRight}}}.dump());
}

std::optional<char32_t> RecordingInputSink::untypable(std::string_view run) {
    for (char32_t character : text::codePoints(run)) {
        if (untypableCharacters.find(character) != std::u32string::npos) {
            return character;
        }
    }
    return std::nullopt;
}

bool RecordingInputSink::text(std::string_view run) {
    return record(nlohmann::json{{"text", std::string(run)}}.dump());
}

bool RecordingInputSink::record(std::string line) {
    if (failing) {
        return false;
    }
    if (!linesFile_.empty()) {
        // The stream lives for this statement only, so the line is flushed to the file before the
        // event returns.
        std::ofstream(linesFile_, std::ios::app) << line << '\n';
    }
    lines_.push_back(std::move(line));
    return true;
}

} // namespace kestrune
