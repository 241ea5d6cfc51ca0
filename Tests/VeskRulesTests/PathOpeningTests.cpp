/*
 * Checks when opening a path needs the user's confirmation and what text is shown for it. The
 * decision is tested first on the path's text alone, then through a plan that expands the home
 * folder, follows links and looks at the real file's permissions. A plan asks as soon as either
 * the written path or its target calls for it. The plan tests work on real files in a temporary
 * home that is made afresh for each test.
 */
#include "VeskRules/Safety/PathOpening.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace kestrune {
namespace {

using Decision = PathOpening::Decision;
namespace fs = std::filesystem;

// Surrounding whitespace, trailing slashes and the case of the extension don't change the outcome:
// "run.SH" asks just as "run.sh" would.
TEST(PathOpeningTests, DecidesByTheWrittenPath) {
    struct Case {
        std::string path;
        bool isDirectory;
        Decision decision;
    };
    // A file without an extension may be a program, so "/usr/local/bin/tool" asks, but the same
    // path opens when it is a directory. A trailing slash also marks a folder, as in
    // "/Users/me/Documents/", yet "Tool.app///" still asks because an app bundle is a folder that
    // runs. The leading dot of ".profile" starts no extension, so that file asks too.
    const Case cases[] = {
        {"~/Downloads/run.SH", false, Decision::confirm},
        {"/Applications/Tool.app/", true, Decision::confirm},
        {"/Applications/Tool.app///", false, Decision::confirm},
        {"/Users/me/Documents/", false, Decision::open},
        {"/usr/local/bin/tool", false, Decision::confirm},
        {"/usr/local/bin/tool", true, Decision::open},
        {"/Users/me/notes.txt", false, Decision::open},
        {"  /Users/me/notes.txt \n", false, Decision::open},
        {"", false, Decision::open},
        {"///", false, Decision::open},
        {"/home/me/.profile", false, Decision::confirm},
        {"/home/me/archive.tar.gz", false, Decision::open},
        {"/home/me/script.py", false, Decision::confirm},
        // Launchers, self-running images, installers and files for a compatibility layer.
        {"/home/me/Desktop/Editor.desktop", false, Decision::confirm},
        {"/home/me/Tool.AppImage", false, Decision::confirm},
        {"/home/me/setup.run", false, Decision::confirm},
        {"/home/me/setup.bin", false, Decision::confirm},
        {"/tmp/tool.deb", false, Decision::confirm},
        {"/tmp/tool.rpm", false, Decision::confirm},
        {"/tmp/tool.snap", false, Decision::confirm},
        {"/tmp/app.flatpakref", false, Decision::confirm},
        {"/tmp/setup.EXE", false, Decision::confirm},
        {"/tmp/setup.msi", false, Decision::confirm},
        {"/tmp/run.bat", false, Decision::confirm},
        {"/tmp/run.cmd", false, Decision::confirm},
        {"/tmp/run.ps1", false, Decision::confirm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PathOpening::decision(c.path, c.isDirectory), c.decision);
    }
}

// Trimming comes before counting: the first input has 122 characters with its space and newline,
// but exactly 120 remain, so no ellipsis is added.
TEST(PathOpeningTests, DetailIsCutAfter120Characters) {
    const std::string exact(120, 'a');
    EXPECT_EQ(PathOpening::detail(" " + exact + "\n"), exact);
    EXPECT_EQ(PathOpening::detail(exact + "b"), exact + "…");
    // Here are 121 characters in 123 bytes. Cutting at 120 bytes would split the first "é" in two,
    // so the limit has to count characters.
    const std::string accented = std::string(119, 'a') + "éé";
    EXPECT_EQ(PathOpening::detail(accented), std::string(119, 'a') + "é…");
}

// A temporary folder standing in for the user's home.
class PathOpeningPlanTest : public ::testing::Test {
protected:
    // The test's name is part of the folder's name, which keeps different tests apart when they
    // run at once. The folder is removed first because a run that was interrupted may have left
    // files behind.
    void SetUp() override {
        home_ =
            fs::temp_directory_path() /
            ("kestrune-path-opening-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home_);
        fs::create_directories(home_ / "Documents");
    }
    void TearDown() override { fs::remove_all(home_); }

    // The permissions are set explicitly, so the executable bit is off unless a test asks for it.
    // The temporary stream closes at the end of its statement, before they are applied.
    fs::path file(const std::string& name,
                  fs::perms permissions = fs::perms::owner_read | fs::perms::owner_write) {
        const fs::path path = home_ / name;
        std::ofstream(path) << "contents";
        fs::permissions(path, permissions);
        return path;
    }

    fs::path home_;
};

TEST_F(PathOpeningPlanTest, ExpandsHomeAndOpensPlainFiles) {
    const fs::path notes = file("Documents/notes.txt");
    const PathOpening::Plan plan = PathOpening::plan("~/Documents/notes.txt", home_);
    EXPECT_EQ(plan.written, notes);
    // The target is compared in canonical form because the temporary folder may itself lie behind
    // a link, as it does on macOS. The written path keeps the form the user gave, apart from the
    // expanded "~".
    EXPECT_EQ(plan.target, fs::canonical(notes));
    EXPECT_EQ(plan.decision, Decision::open);
    EXPECT_EQ(PathOpening::plan("~/Documents", home_).decision, Decision::open);
}

TEST_F(PathOpeningPlanTest, AsksForFilesWithTheExecutableBit) {
    // By its text a ".txt" file would open, so only the permission bit can turn this decision into
    // confirm.
    file("Documents/report.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec);
    EXPECT_EQ(PathOpening::plan("~/Documents/report.txt", home_).decision, Decision::confirm);
}

TEST_F(PathOpeningPlanTest, FollowsLinksAndOpensTheApprovedTarget) {
    // The script has no executable bit, so the question asked below comes from the ".sh" of the
    // target, which the link's own name hides.
    const fs::path script = file("tool.sh");
    fs::create_symlink(script, home_ / "Documents/notes.txt");
    const PathOpening::Plan plan = PathOpening::plan("~/Documents/notes.txt", home_);
    EXPECT_EQ(plan.target, fs::canonical(script));
    EXPECT_EQ(plan.decision, Decision::confirm);

    // A link with an executable name to a harmless file asks too: the path as written counts.
    const fs::path text = file("plain.txt");
    fs::create_symlink(text, home_ / "run.sh");
    EXPECT_EQ(PathOpening::plan(home_.native() + "/run.sh", home_).decision, Decision::confirm);

    // A link to an executable program without extension.
    const fs::path program = file("program", fs::perms::owner_all);
    fs::create_symlink(program, home_ / "Documents/readme.md");
    EXPECT_EQ(PathOpening::plan("~/Documents/readme.md", home_).decision, Decision::confirm);
}

// With no file to inspect, nothing can show that "missing" is a folder or lacks the executable
// bit, so its lack of an extension is enough to ask.
TEST_F(PathOpeningPlanTest, MissingPathsAreDecidedByTheirText) {
    EXPECT_EQ(PathOpening::plan("~/Documents/missing.txt", home_).decision, Decision::open);
    EXPECT_EQ(PathOpening::plan("~/Documents/missing", home_).decision, Decision::confirm);
}

} // namespace
} // namespace kestrune
