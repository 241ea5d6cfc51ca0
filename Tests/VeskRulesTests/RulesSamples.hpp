#pragma once

// Small values several of the rules tests share.

#include "VeskRules/AppReference.hpp"
#include "VeskRules/Catalog/ShortcutNotation.hpp"
#include "VeskRules/KeyLights/KeyColor.hpp"

#include <cstddef>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune::testing {

inline constexpr KeyColor red{0xE5, 0x39, 0x35};
inline constexpr KeyColor blue{0x2F, 0x80, 0xFF};
inline constexpr KeyColor green{0x1D, 0xB9, 0x54};

// An app a key colour or a scheme can be limited to.
inline const std::optional<std::string> editor = "com.example.editor";

// Apps that profiles and groups are made for.
inline const AppReference exampleBrowser{"com.example.browser", "Browser"};
inline const AppReference exampleEditor{"com.example.editor", "Editor"};
inline const AppReference exampleMail{"com.example.mail", "Mail"};

// A shortcut as written in the app's notation; a notation that does not read fails the test.
inline KeyCombo combo(std::string_view written) {
    const auto read = ShortcutNotation::combo(written);
    EXPECT_TRUE(read.has_value()) << written;
    return read.value_or(KeyCombo{});
}

// `piece` written `count` times, for texts at and past a length limit.
inline std::string repeated(std::string_view piece, std::size_t count) {
    std::string text;
    for (std::size_t index = 0; index < count; ++index) {
        text += piece;
    }
    return text;
}

} // namespace kestrune::testing
