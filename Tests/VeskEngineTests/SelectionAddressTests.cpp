/*
 * Checks two text rules on web addresses. SelectionURL tests a template, percent-encodes the
 * selected text and puts it in place of the placeholder; its error holds either an ActionFailure
 * or a SystemCommandError. TrackingParameters takes a copied text and answers that it was cleaned,
 * with the number of items removed, that it was clean already, or that it is no link. Whole
 * strings are compared, because the untouched parts of a link must come through exactly as
 * written.
 */
#include "VeskEngine/System/SelectionURL.hpp"
#include "VeskEngine/System/TrackingParameters.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

// Which templates are refused is the template rule's; the key press words its refusals.
TEST(SelectionURLTest, RefusedTemplatesBecomeTheActionsFailures) {
    EXPECT_TRUE(SelectionURL::validate("https://example.com/search?q={selection}"));
    // A placeholder in the host would let the selected text choose the server. The failure carries
    // the template as written.
    EXPECT_EQ(SelectionURL::validate("https://{selection}.example.com/").error(),
              ActionFailure::invalidURL("https://{selection}.example.com/"));
    // The scheme is compared without regard to case and reported in lower case.
    EXPECT_EQ(SelectionURL::validate("HTTP://example.com/?q={selection}").error(),
              ActionFailure::forbiddenURLScheme("http"));
    // The template is judged before it is filled in, so even "80", which would give a valid port,
    // does not make it acceptable.
    EXPECT_EQ(SelectionURL::url("https://example.com:{selection}/", "80").error(),
              SelectionURL::Failure(ActionFailure::invalidURL("https://example.com:{selection}/")));
}

TEST(SelectionURLTest, TheSelectionIsEncodedAndCannotMoveTheAddress) {
    // Encoding works on UTF-8 bytes, so ê becomes the two escapes %C3%AA, and a space becomes %20
    // and not a plus sign.
    EXPECT_EQ(SelectionURL::url(SelectionURL::googleSearchTemplate(), "três palavras aqui"),
              "https://www.google.com/search?q=tr%C3%AAs%20palavras%20aqui");
    // Encoding &, =, # and / keeps the selection inside the value of q: it cannot add a parameter,
    // begin a fragment or climb the path. Dots need no encoding and stay.
    EXPECT_EQ(SelectionURL::url("https://example.com/?q={selection}", "a&b=c#d/../e"),
              "https://example.com/?q=a%26b%3Dc%23d%2F..%2Fe");

    // The letter x is not changed by encoding, so the text is 5000 characters long both before and
    // after it.
    const auto tooLong = SelectionURL::url("https://example.com/?q={selection}", std::string(5000, 'x'));
    ASSERT_FALSE(tooLong);
    EXPECT_EQ(std::get<SystemCommandError>(tooLong.error()), SystemCommandError::selectionTooLong());

    const auto insecure = SelectionURL::url("http://example.com/?q={selection}", "x");
    ASSERT_FALSE(insecure);
    EXPECT_EQ(std::get<ActionFailure>(insecure.error()), ActionFailure::forbiddenURLScheme("http"));
}

TEST(TrackingParametersTest, RemovesOnlyTrackingItemsAndKeepsTheRestExactly) {
    struct Case {
        std::string link;
        std::string cleaned;
        std::size_t removed;
    };
    // Names are matched decoded and without regard to case, so %75tm_source counts as utm_source,
    // yet a kept %41 is not rewritten. An empty item between two ampersands stays. When nothing is
    // left the question mark goes too, and the fragment remains. Spaces and line breaks around the
    // link are trimmed. The names si and igsh are removed here on particular sites.
    const Case cases[] = {
        {"https://example.com/a?utm_source=x&utm_medium=y", "https://example.com/a", 2},
        {"https://example.com/a?a=1&&fbclid=x&b=2", "https://example.com/a?a=1&&b=2", 1},
        {"https://example.com/?UTM_Source=x&keep=%41", "https://example.com/?keep=%41", 1},
        {"https://example.com/?%75tm_source=x&q=1", "https://example.com/?q=1", 1},
        {"https://example.com/?pk_campaign=1&mtm_kwd=2&gclid=3#top", "https://example.com/#top", 3},
        {"  https://user@example.com:8443/p?x=1&msclkid=2\n", "https://user@example.com:8443/p?x=1", 1},
        {"https://www.youtube.com/watch?v=abc&si=xyz", "https://www.youtube.com/watch?v=abc", 1},
        {"https://youtu.be/abc?si=xyz", "https://youtu.be/abc", 1},
        {"https://open.spotify.com/track/1?si=2", "https://open.spotify.com/track/1", 1},
        {"https://www.instagram.com/p/1/?igsh=2", "https://www.instagram.com/p/1/", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrackingParameters::clean(c.link),
                  TrackingParameters::Outcome::cleaned(c.cleaned, c.removed))
            << c.link;
    }
}

TEST(TrackingParametersTest, ClassifiesLinksWithNothingToRemoveAndTextsThatAreNoLinks) {
    using Outcome = TrackingParameters::Outcome;
    // The name si stays on example.com and on notyoutube.com, so a host that merely ends in the
    // same letters does not match. Items after the # are not query items, and a bare question mark
    // is left alone. A space inside the text, a scheme other than http or https, or a missing host
    // makes it no link.
    const std::pair<std::string, Outcome> cases[] = {
        {"https://example.com/a", Outcome::alreadyClean()},
        {"https://example.com/a?", Outcome::alreadyClean()},
        {"https://example.com/a?q=1&page=2#utm_source=x", Outcome::alreadyClean()},
        {"https://example.com/watch?si=1", Outcome::alreadyClean()},
        {"https://notyoutube.com/watch?si=1", Outcome::alreadyClean()},
        {"http://example.com/?=x", Outcome::alreadyClean()},
        {"", Outcome::notALink()},
        {"palavra", Outcome::notALink()},
        {"https://example.com/a b", Outcome::notALink()},
        {"mailto:ana@example.com?utm_source=x", Outcome::notALink()},
        {"ftp://example.com/?utm_source=x", Outcome::notALink()},
        {"https:///path?utm_source=x", Outcome::notALink()},
    };
    for (const auto& [text, outcome] : cases) {
        EXPECT_EQ(TrackingParameters::clean(text), outcome) << text;
    }
}

} // namespace
} // namespace kestrune
