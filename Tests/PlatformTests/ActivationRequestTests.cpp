/*
 * Pins the bytes an ActivationRequest becomes and what decode accepts back. A request without
 * files is the bare word show; one with files is open and a line break, then each path ended by a
 * NUL. The tests go from round trips, through the size limit that filesThatFit and encoded share,
 * to near misses that decode must turn down.
 */
#include "Platform/Instance/ActivationRequest.hpp"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

TEST(ActivationRequest, FilesOfAnyBytesButNulComeBackAsTheyWereSent) {
    // Line breaks, tabs, bad UTF-8 and the protocol's own words inside a path must survive, since
    // the NUL alone ends a path.
    const std::vector<std::vector<fs::path>> lists = {
        {},
        {"/home/ana/Presets/editor.veskpreset"},
        {"/home/ana/with space/a b.veskpreset", "/tmp/line\nbreak.veskpreset", "/tmp/tab\tand\\back"},
        {"/tmp/not-utf8-\xff\xfe.veskpreset", "/tmp/ação 😀.veskpreset", "/"},
        {"/tmp/show", "/tmp/open\n"},
    };
    for (const std::vector<fs::path>& files : lists) {
        const ActivationRequest request{files};
        EXPECT_EQ(request.filesThatFit(), files.size());
        EXPECT_EQ(ActivationRequest::decode(request.encoded()), request) << request.encoded();
    }
    EXPECT_EQ(ActivationRequest{}.encoded(), "show");
    EXPECT_EQ((ActivationRequest{{"/a b", "/c"}}.encoded()), "open\n/a b\0/c\0"s);
}

TEST(ActivationRequest, OnlyTheLeadingFilesThatFitAndCanTravelAreSent) {
    const std::string header = "open\n";
    // Exactly the largest request: one path that fills it, with its NUL.
    const fs::path filling = "/" + std::string(ActivationRequest::largestSize - header.size() - 2, 'x');
    // The sum is 5 for the header, 1 for the slash, largestSize - 7 for the run of x and 1 for the
    // NUL, which is largestSize.
    const ActivationRequest full{{filling}};
    EXPECT_EQ(full.filesThatFit(), 1u);
    EXPECT_EQ(full.encoded().size(), ActivationRequest::largestSize);
    EXPECT_EQ(ActivationRequest::decode(full.encoded()), full);

    // The second path leaves no room beside the first, and the list stops there: the short third
    // path is not moved up to fill the gap.
    const ActivationRequest tooMany{{"/first.veskpreset", filling, "/after.veskpreset"}};
    EXPECT_EQ(tooMany.filesThatFit(), 1u);
    EXPECT_EQ(ActivationRequest::decode(tooMany.encoded()), ActivationRequest{{"/first.veskpreset"}});

    // A path the receiver would refuse ends the list rather than spoil the request.
    const ActivationRequest relative{{"/a.veskpreset", "relative.veskpreset", "/b.veskpreset"}};
    EXPECT_EQ(relative.filesThatFit(), 1u);
    EXPECT_EQ(ActivationRequest::decode(relative.encoded()), ActivationRequest{{"/a.veskpreset"}});
    // With its one path unsendable the request falls back to show, because decode refuses an open
    // with no file.
    EXPECT_EQ((ActivationRequest{{"/with\0nul"s}}.encoded()), "show");
}

TEST(ActivationRequest, AnythingButAWholeRequestIsRefused) {
    const std::string oversized =
        "open\n/" + std::string(ActivationRequest::largestSize - 6, 'x') + '\0'; // one byte too many
    // Entries with a NUL need the s suffix: as a plain literal, show with a NUL would shrink to
    // show and be accepted.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"", "empty"},
        {"sho", "a cut show"},
        {"show\n", "show with a line break"},
        {"SHOW", "another case"},
        {"show\0"s, "show with a NUL"},
        {"showshow", "two shows"},
        {"quit", "another word"},
        {"open\n", "open with no file"},
        {"open", "open without its line break"},
        {"open /a\0"s, "open with a space"},
        {"open\n/a.veskpreset", "missing terminator"},
        {"open\n/a\0/b"s, "the last file without its terminator"},
        {"open\n\0"s, "an empty path"},
        {"open\n/a\0\0"s, "an empty path after a file"},
        {"open\nrelative.veskpreset\0"s, "a relative path"},
        {"open\n/a\0relative\0"s, "a relative path after a file"},
        {"open\n\n/a\0"s, "a line break before the path"},
        {oversized, "larger than the largest request"},
    };
    for (const auto& [bytes, what] : refused) {
        EXPECT_EQ(ActivationRequest::decode(bytes), std::nullopt) << what;
    }
    // The same bytes one shorter are a request.
    EXPECT_TRUE(ActivationRequest::decode(oversized.substr(0, oversized.size() - 2) + '\0').has_value());
}

} // namespace
} // namespace kestrune
