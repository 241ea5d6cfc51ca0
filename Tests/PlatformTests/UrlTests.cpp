#include "Platform/Text/Url.hpp"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace kestrune {
namespace {

struct UrlCase {
    std::string_view text;
    std::string_view scheme;
    std::optional<std::string_view> host;
    std::optional<std::string_view> port;
    std::string_view path;
};

TEST(UrlTests, TakesAbsoluteAddressesApart) {
    const UrlCase cases[] = {
        {"https://example.com/page", "https", "example.com", std::nullopt, "/page"},
        {"HTTPS://Example.com", "HTTPS", "Example.com", std::nullopt, ""},
        {"https://example.com:8080/x?q=1#top", "https", "example.com", "8080", "/x"},
        {"https://user@host:1/p", "https", "host", "1", "/p"},
        {"https://[::1]:80/a", "https", "::1", "80", "/a"},
        {"https://", "https", "", std::nullopt, ""},
        {"https:///x", "https", "", std::nullopt, "/x"},
        {"http:/x", "http", std::nullopt, std::nullopt, "/x"},
        {"mailto:ana@example.com", "mailto", std::nullopt, std::nullopt, "ana@example.com"},
        {"myapp:open?id=3", "myapp", std::nullopt, std::nullopt, "open"},
    };
    for (const UrlCase& expected : cases) {
        SCOPED_TRACE(expected.text);
        const std::optional<Url> url = Url::parse(expected.text);
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(url->text(), expected.text);
        EXPECT_EQ(url->scheme(), expected.scheme);
        EXPECT_EQ(url->host(), expected.host);
        EXPECT_EQ(url->port(), expected.port);
        EXPECT_EQ(url->path(), expected.path);
    }
}

TEST(UrlTests, UserInformation) {
    EXPECT_EQ(Url::parse("https://ana:secret@example.com/x")->userInfo(), "ana:secret");
    EXPECT_EQ(Url::parse("https://user@host:1/p")->userInfo(), "user");
    EXPECT_EQ(Url::parse("https://example.com/a@b")->userInfo(), std::nullopt);
    EXPECT_EQ(Url::parse("mailto:ana@example.com")->userInfo(), std::nullopt);
}

TEST(UrlTests, RefusesRelativeAndMalformedText) {
    for (const std::string_view text : {"", "example.com/page", "//example.com", "https://a b",
                                        "https://a/%zz", "1http://x", "https://a\tb", "https://a:b:c"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Url::parse(text).has_value());
    }
}

TEST(UrlTests, PercentEncodesCharactersOutsideTheAddressAlphabet) {
    const std::optional<Url> url = Url::parse("https://café.example/a|b");
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->text(), "https://caf%C3%A9.example/a%7Cb");
    EXPECT_EQ(url->host(), "caf%C3%A9.example");
    EXPECT_EQ(url->path(), "/a%7Cb");
}

TEST(UrlTests, PercentDecodingGivesBackEveryByteAndRefusesACutEscape) {
    using namespace std::string_literals;
    const std::vector<std::pair<std::string_view, std::optional<std::string>>> cases = {
        {"/home/ana/a%20b.veskpreset", "/home/ana/a b.veskpreset"},
        {"caf%C3%a9", "café"},
        {"%FF%00%0A", "\xFF\0\n"s},
        {"plain", "plain"},
        {"", ""},
        {"50%", std::nullopt},
        {"%4", std::nullopt},
        {"%G1", std::nullopt},
        {"a%2", std::nullopt},
    };
    for (const auto& [text, decoded] : cases) {
        EXPECT_EQ(percentDecoded(text), decoded) << text;
    }
}

} // namespace
} // namespace kestrune
