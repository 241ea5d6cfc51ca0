#include "VeskUI/Design/WebAddress.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(WebAddressTests, NormalisesWhatTheUserTyped) {
    struct Case {
        const char* typed;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"example .com", std::nullopt},
        {"  example.com/path\n", "https://example.com/path"},
        {"localhost:8080", "https://localhost:8080"},
        {"intranet", std::nullopt},
        {"example.com.", std::nullopt},
        {"example..com", std::nullopt},
        {"HTTPS://Example.com/A", "HTTPS://Example.com/A"},
        {"http://example.com", "http://example.com"},
        {"https://intranet", std::nullopt},
        {"münchen.de", "https://münchen.de"},
        {"javascript://alert(1)", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"FILE:///etc/passwd", std::nullopt},
        {"notes://open/today", "notes://open/today"},
        {"1app://x", std::nullopt},
        {"my_app://x", std::nullopt},
        {"notes://", std::nullopt},
        {"://example.com", std::nullopt},
        // Without a scheme, a first part that reads as a user is another scheme, never a login.
        {"mailto:someone@example.com", std::nullopt},
        {"ana@example.com", std::nullopt},
        {"example.com/search?q={selection}", "https://example.com/search?q={selection}"},
        {"https://example.com/?q={selection}", "https://example.com/?q={selection}"},
        {"intranet/{selection}", std::nullopt},
        {"\xFF.com", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WebAddress::normalized(c.typed), c.expected) << c.typed;
    }
}

} // namespace
} // namespace kestrune
