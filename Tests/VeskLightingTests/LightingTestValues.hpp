/*
 * Builders shared by the lighting tests: valid settings blocks, reply reports and hexadecimal
 * text, made through the same make, parse and decode functions that the program uses. They unwrap
 * results with value(), so a bad test value throws where it is built.
 */
#pragma once

#include "VeskLighting/Block/LEDSettingsBlock.hpp"
#include "VeskLighting/Failures/LightingFailure.hpp"
#include "VeskLighting/Failures/LightingFailureText.hpp"
#include "VeskLighting/Protocol/LightingHex.hpp"
#include "VeskLighting/Protocol/LightingReply.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// Lets GoogleTest show an error as its sentence; it stands in kestrune, beside LightingError, so
// that argument-dependent lookup finds it.
inline void PrintTo(const LightingError& error, std::ostream* out) {
    *out << LightingFailureText::text(error, AppLanguage::portuguese);
}

} // namespace kestrune

namespace kestrune::testing {

// A valid block of zeros and the signature, with the given bytes set.
inline LEDSettingsBlock blockWith(const std::map<std::size_t, std::uint8_t>& bytes = {}) {
    std::vector<std::uint8_t> raw(LEDSettingsBlock::length, 0);
    raw[126] = 0x5A;
    raw[127] = 0xA5;
    // Applied after the signature, so an entry for 126 or 127 replaces it. Offsets must be below
    // the block's length, as raw[] checks nothing.
    for (const auto& [offset, value] : bytes) {
        raw[offset] = value;
    }
    return LEDSettingsBlock::make(raw).value();
}

inline std::vector<std::uint8_t> bytesOf(std::string_view hex) {
    return LightingHex::parse(hex).value();
}

inline std::string hexOf(std::span<const std::uint8_t> bytes) {
    return LightingHex::format(bytes);
}

// A reply decoded from its report written in hexadecimal.
inline LightingReply replyOf(std::string_view hex) {
    return decodeLightingReply(bytesOf(hex)).value();
}

// A well-formed reply report of `command` carrying `payload`, with a correct checksum.
inline LightingReply replyWith(std::uint8_t command, int total, int index,
                               std::vector<std::uint8_t> payload) {
    LightingReport report{};
    report[0] = 0x13;
    report[1] = command;
    report[2] = static_cast<std::uint8_t>(total);
    report[3] = static_cast<std::uint8_t>(index);
    report[4] = static_cast<std::uint8_t>(payload.size());
    // The payload may have at most 14 bytes: it starts at 5 and byte 19 belongs to the checksum.
    std::copy(payload.begin(), payload.end(), report.begin() + 5);
    // Filled in last because the sum covers bytes 0 to 18, header and payload alike.
    report[19] = LightingChecksum::sum(std::span(report).first(19));
    return decodeLightingReply(report).value();
}

// The text has the spacing hexOf gives: zeros(3) is "00 00 00", and a count of zero gives an empty
// string.
inline std::string zeros(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += i == 0 ? "00" : " 00";
    }
    return text;
}

} // namespace kestrune::testing
