/*
 * Checks how command-line arguments are turned into files to open, options and messages about what
 * was left out. Arguments are resolved against a launch folder, and a bad file name only costs
 * that one file, while an unknown option fails the whole parse. Most tests go through one helper
 * that expects success; the refused options call the parser directly to read its error.
 */
#include "Kestrune/LaunchArguments.hpp"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

const fs::path launchFolder = "/home/ana/Downloads";

// A failed parse is recorded as a test failure and gives default arguments, so the caller can go
// on. The error is read only when the check fails, as the streamed message isn't evaluated
// otherwise.
LaunchArguments parsed(std::vector<std::string_view> arguments, const fs::path& folder = launchFolder) {
    auto launch = LaunchArguments::parse(arguments, folder);
    EXPECT_TRUE(launch.has_value()) << launch.error();
    return launch.value_or(LaunchArguments{});
}

TEST(LaunchArguments, FilesArePathsOfTheLaunchFolderOrFileAddresses) {
    // Escapes are decoded only in file addresses, where %0A becomes a line break, and the scheme
    // may be in capitals. A colon alone makes no address, so "notes:draft.txt" stays a relative
    // name, and so does a lone dash.
    const struct {
        std::string_view argument;
        fs::path file;
    } cases[] = {
        {"editor.veskpreset", launchFolder / "editor.veskpreset"},
        {"sub dir/a b.veskpreset", launchFolder / "sub dir/a b.veskpreset"},
        {"/tmp/absolute.veskpreset", "/tmp/absolute.veskpreset"},
        {"-", launchFolder / "-"},
        {"file:///home/ana/with%20space/a%0Ab.veskpreset", "/home/ana/with space/a\nb.veskpreset"},
        {"file://localhost/tmp/caf%C3%A9.veskpreset", "/tmp/café.veskpreset"},
        {"FILE:/tmp/one-slash.veskpreset", "/tmp/one-slash.veskpreset"},
        {"file:///tmp/ação.veskpreset", "/tmp/ação.veskpreset"},
        {"notes:draft.txt", launchFolder / "notes:draft.txt"},
    };
    for (const auto& [argument, file] : cases) {
        const LaunchArguments launch = parsed({argument});
        EXPECT_EQ(launch.files, std::vector<fs::path>{file}) << argument;
        EXPECT_TRUE(launch.leftOut.empty()) << argument;
    }
}

TEST(LaunchArguments, WhatNamesNoLocalFileIsLeftOutWithASentenceAndTheRestStays) {
    const LaunchArguments launch =
        parsed({"a.veskpreset", "https://example.com/b.veskpreset", "", "file://server/share/c.veskpreset",
                "file:///tmp/bad%2", "file:///tmp/nul%00.veskpreset", "file:relative.veskpreset",
                "file:///with space.veskpreset", "d.veskpreset"});
    // Of nine arguments the first and last survive, in the order given.
    EXPECT_EQ(launch.files,
              (std::vector<fs::path>{launchFolder / "a.veskpreset", launchFolder / "d.veskpreset"}));
    // One sentence for each of the seven others, also in order. "%2" lacks its second hex digit,
    // "%00" would put a null character in the path, and a raw space is refused although raw
    // accented letters are accepted.
    EXPECT_EQ(launch.leftOut,
              (std::vector<std::string>{
                  "\"https://example.com/b.veskpreset\" is not a local file: left out",
                  "an empty file name: left out",
                  "\"file://server/share/c.veskpreset\" names a file on another computer: left out",
                  "\"file:///tmp/bad%2\" is not a file address that can be read: left out",
                  "\"file:///tmp/nul%00.veskpreset\" is not a file address that can be read: left out",
                  "\"file:relative.veskpreset\" is not a file address that can be read: left out",
                  "\"file:///with space.veskpreset\" is not a file address that can be read: left out",
              }));

    // Without a launch folder a relative name has nothing to be resolved against, so only the
    // absolute path is kept.
    const LaunchArguments nowhere = parsed({"relative.veskpreset", "/tmp/absolute.veskpreset"}, {});
    EXPECT_EQ(nowhere.files, std::vector<fs::path>{"/tmp/absolute.veskpreset"});
    ASSERT_EQ(nowhere.leftOut.size(), 1u);
}

TEST(LaunchArguments, OptionsGoAnywhereBeforeTheirEndAndUnknownOnesAreRefused) {
    // The first "--autostart" is an option even after a file; past "--" the same word and "-x" are
    // file names.
    const LaunchArguments atLogin = parsed({"a.veskpreset", "--autostart", "--", "--autostart", "-x"});
    EXPECT_TRUE(atLogin.atLogin);
    EXPECT_EQ(atLogin.request, LaunchArguments::Request::run);
    EXPECT_EQ(atLogin.files, (std::vector<fs::path>{launchFolder / "a.veskpreset",
                                                    launchFolder / "--autostart", launchFolder / "-x"}));

    EXPECT_FALSE(parsed({}).atLogin);
    // The simulated keyboard only when asked for.
    EXPECT_FALSE(parsed({}).simulatedKeyboard);
    EXPECT_TRUE(parsed({"--simulated-keyboard", "a.veskpreset"}).simulatedKeyboard);
    EXPECT_EQ(parsed({"a.veskpreset", "--help"}).request, LaunchArguments::Request::showHelp);
    // The version request wins over the unknown option after it, so this parse succeeds.
    EXPECT_EQ(parsed({"--version", "--bogus"}).request, LaunchArguments::Request::showVersion);

    // Options match whole and by case: a single dash, an attached value or a capital letter makes
    // them unknown, and the file before them doesn't save the parse.
    for (std::string_view unknown : {"--bogus", "-platform", "--autostart=yes", "--Help"}) {
        const auto launch =
            LaunchArguments::parse(std::vector<std::string_view>{"a.veskpreset", unknown}, launchFolder);
        ASSERT_FALSE(launch.has_value()) << unknown;
        EXPECT_EQ(launch.error(), "unknown option \"" + std::string(unknown) + "\"");
    }
    EXPECT_NE(LaunchArguments::usage().find("kestrune [--autostart] [--simulated-keyboard] [FILE...]"),
              std::string_view::npos);
}

} // namespace
} // namespace kestrune
