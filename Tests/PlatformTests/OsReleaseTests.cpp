/*
 * Checks how a system's name and version are read from os-release text and from a list of
 * candidate files. The first test hands text to parse and compares whole values, so a wrong name
 * or version fails the case. The second writes files into a temporary folder and passes read their
 * paths in order of preference.
 */
#include "Platform/Session/OsRelease.hpp"
#include "Support/TemporaryFolder.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(OsReleaseTests, ReadsNameAndVersionAsTheShellWould) {
    struct Case {
        std::string_view text;
        OsRelease expected;
    };
    // Within single quotes a backslash is an ordinary character, so \n stays two characters;
    // within double quotes it escapes a quote or another backslash.
    const Case cases[] = {
        {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n",
         {"Debian GNU/Linux", "12"}},
        {"# a comment\n\nNAME=Fedora\nVERSION_ID=39\n", {"Fedora", "39"}},
        {"NAME='Single quoted \\n kept'\nVERSION_ID='22.04'", {"Single quoted \\n kept", "22.04"}},
        {"NAME=\"Escaped \\\"quote\\\" and \\\\ slash\"\r\n",
         {"Escaped \"quote\" and \\ slash", std::nullopt}},
        // Rolling releases give no version; an empty name stands for none.
        {"NAME=\"\"\nID=arch\n", {"Linux", std::nullopt}},
        {"", {"Linux", std::nullopt}},
    };
    for (const Case& example : cases) {
        EXPECT_EQ(OsRelease::parse(example.text), example.expected) << example.text;
    }
}

TEST(OsReleaseTests, ReadsTheFirstFileThereIsAndFallsBackToTheDefaults) {
    const testing::TemporaryFolder folder;
    const std::filesystem::path etc = folder / "etc-os-release";
    const std::filesystem::path usr = folder / "usr-os-release";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before read opens it.
    std::ofstream(usr) << "NAME=\"From usr\"\nVERSION_ID=1.2.3\n";
    const std::filesystem::path missingFirst[] = {etc, usr};
    EXPECT_EQ(OsRelease::read(missingFirst), (OsRelease{"From usr", "1.2.3"}));

    std::ofstream(etc) << "NAME=\"From etc\"\n";
    EXPECT_EQ(OsRelease::read(missingFirst), (OsRelease{"From etc", std::nullopt}));

    const std::filesystem::path none[] = {folder / "absent"};
    EXPECT_EQ(OsRelease::read(none), OsRelease{});
}

} // namespace
} // namespace kestrune
