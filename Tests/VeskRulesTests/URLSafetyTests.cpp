/*
 * Checks how a typed address becomes a URL that may be opened, or a refusal that says why not.
 * URLSafety::resolve returns either the URL or an AddressRefusal, and the tests cover the accepted
 * forms, the forbidden schemes, the malformed input and finally the refusal sentences. Refusals
 * are compared as whole values, so a case fails if it is refused for the wrong reason as well as
 * if it is accepted.
 */
#include "VeskRules/L10n.hpp"
#include "VeskRules/Safety/URLSafety.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

TEST(URLSafetyTests, ResolvesOpenableAddresses) {
    struct Case {
        std::string typed;
        std::string resolved;
    };
    const Case cases[] = {
        {"  example.com/page \n", "https://example.com/page"},
        {"HTTPS://example.com", "HTTPS://example.com"},
        {"Http://Example.com/a", "Http://Example.com/a"},
        {"example.com:8080", "https://example.com:8080"},
        {"example.com:8080/x", "https://example.com:8080/x"},
        {"localhost:65535", "https://localhost:65535"},
        {"mailto:ana@example.com", "mailto:ana@example.com"},
        {"slack://open?team=T1", "slack://open?team=T1"},
        {"view-source:https://example.com/", "view-source:https://example.com/"},
        {"jar:https://example.com/a.jar!/x.html", "jar:https://example.com/a.jar!/x.html"},
        {"feed://example.com/rss", "feed://example.com/rss"},
        {"https://[::1]:8080/x", "https://[::1]:8080/x"},
        {"https://café.example/ação", "https://caf%C3%A9.example/a%C3%A7%C3%A3o"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto url = URLSafety::resolve(c.typed);
        // The URL may be read only after this check, since using -> on an expected that holds an
        // error is undefined behaviour. A failure here ends the whole test, so later cases do not
        // run.
        ASSERT_TRUE(url.has_value()) << url.error().message();
        EXPECT_EQ(url->text(), c.resolved);
    }
    const auto withPort = URLSafety::resolve("example.com:8080/x");
    ASSERT_TRUE(withPort.has_value());
    // Splitting the resolved address shows that 8080 really became the port and did not stay in
    // the host or path. The port is compared as text.
    EXPECT_EQ(withPort->host(), "example.com");
    EXPECT_EQ(withPort->port(), "8080");
    EXPECT_EQ(withPort->path(), "/x");
}

TEST(URLSafetyTests, RefusesSchemesThatRunCodeOrReachFiles) {
    struct Case {
        std::string typed;
        std::string scheme;
    };
    const Case cases[] = {
        {"javascript:alert(1)", "javascript"},
        {"JavaScript:alert(1)", "javascript"},
        {"JAVASCRIPT:void(0)", "javascript"},
        {"file:///etc/passwd", "file"},
        {"FILE:///etc/passwd", "file"},
        {"data:text/html,<b>x</b>", "data"},
        {"vbscript:msgbox", "vbscript"},
        {"ftp://example.com", "ftp"},
        {"ssh://host", "ssh"},
        // Places the desktop's opener mounts or browses as files.
        {"smb://server/share", "smb"},
        {"dav://server/x", "dav"},
        {"davs://server/x", "davs"},
        {"afp://server", "afp"},
        {"nfs://server/export", "nfs"},
        {"admin:///etc/shadow", "admin"},
        {"archive:///tmp/a.zip", "archive"},
        {"trash:///", "trash"},
        {"recent:///", "recent"},
        {"computer:///", "computer"},
        {"network:///", "network"},
        {"mtp://phone", "mtp"},
        {"gphoto2://camera", "gphoto2"},
        {"google-drive://ana@example.com/x", "google-drive"},
        {"webdav://server/x", "webdav"},
        {"webdavs://server/x", "webdavs"},
        // A scheme that wraps an address is judged by the address inside, however deep.
        {"view-source:file:///etc/passwd", "file"},
        {"VIEW-SOURCE:javascript:alert(1)", "javascript"},
        {"jar:file:///home/ana/a.jar!/index.html", "file"},
        {"feed:view-source:file:///etc/passwd", "file"},
        {"view-source:view-source:smb://server/share", "smb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(URLSafety::resolve(c.typed), std::unexpected(AddressRefusal::forbiddenScheme(c.scheme)));
    }
}

TEST(URLSafetyTests, RefusesMalformedAddresses) {
    const std::vector<std::string> cases = {
        "",
        "   ",
        "http:/x",
        "https://",
        "https:///path",
        "http://:80/",
        "://example.com",
        "www.example.com/a://b",
        "exa mple.com",
        "example.com/\ta",
        "example.com/\u200Ea",
        "example.com/\u00A0a",
        "https://example.com/%zz",
        "example.com:99999",
        "https://example.com:70000/x",
        "https://example.com" + std::string(4097 - 19, 'a'),
    };
    for (const std::string& typed : cases) {
        // The cut keeps the longest case from flooding the failure output.
        SCOPED_TRACE(typed.substr(0, 60));
        EXPECT_EQ(URLSafety::resolve(typed), std::unexpected(AddressRefusal::invalid()));
    }
    // 4096 characters is still an address.
    EXPECT_TRUE(URLSafety::resolve("https://example.com/" + std::string(4096 - 20, 'a')).has_value());
}

TEST(URLSafetyTests, RefusalMessagesNameOnlyTheScheme) {
    const std::vector<std::string> none;
    // This scope is still open when the English one starts below, so the later expectation also
    // shows that the inner scope wins. The message is built in the language current at the call,
    // not when the refusal was made.
    const L10n::LanguageScope portuguese(AppLanguage::portuguese, none);
    EXPECT_EQ(
        AddressRefusal::forbiddenScheme("ftp").message(),
        "O Kestrune não abre endereços “ftp:” por segurança. Use um endereço http(s) ou o link de um app.");
    EXPECT_EQ(AddressRefusal::invalid().message(), "O endereço não é válido.");
    const L10n::LanguageScope english(AppLanguage::english, none);
    EXPECT_EQ(
        AddressRefusal::forbiddenScheme("ftp").message(),
        "Kestrune does not open “ftp:” addresses, for safety. Use an http(s) address or an app's link.");
}

} // namespace
} // namespace kestrune
