/*
 * Checks where the home trash lies and what emptying it removes, against a temporary folder with
 * real files and links. The path cases feed fixed variables through UserFolders into homeTrash.
 * The emptying test runs once through the service, whose outcome arrives by callback, and then
 * calls the static function directly on a missing and on a linked trash.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Files/UserFolders.hpp"
#include "Support/Eventually.hpp"
#include "Support/FixedEnvironment.hpp"
#include "Support/TemporaryFolder.hpp"
#include "VeskEngine/System/XdgTrash.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

namespace fs = std::filesystem;

void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

TEST(XdgTrashTest, TheHomeTrashIsInTheDataFolder) {
    const struct {
        EnvironmentVariables variables;
        fs::path trash;
    } cases[] = {
        {{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/ana"}}, "/x/data/Trash"},
        {{{"HOME", "/home/ana"}}, "/home/ana/.local/share/Trash"},
        {{{"XDG_DATA_HOME", "data"}, {"HOME", "/home/ana"}}, "/home/ana/.local/share/Trash"},
        {{{"HOME", "ana"}}, "/srv/ana/.local/share/Trash"},
    };
    for (const auto& c : cases) {
        // The second argument stands in when HOME is not absolute: "ana" gives /srv/ana. A
        // relative XDG_DATA_HOME is passed over in favour of .local/share under HOME.
        const UserFolders folders = UserFolders::of(FixedEnvironment(c.variables, "/srv/ana")).value();
        EXPECT_EQ(XdgTrash::homeTrash(folders), c.trash);
    }
}

TEST(XdgTrashTest, EmptiesItemsAndRecordsButNothingALinkPointsAt) {
    testing::TemporaryFolder home{"kestrune-trash"};
    const fs::path trash = home / "Trash";
    touch(trash / "files" / "a.txt");
    touch(trash / "files" / "pasta" / "funda" / "b.txt");
    touch(trash / "info" / "a.txt.trashinfo");
    touch(trash / "directorysizes");
    touch(home / "kept" / "c.txt");
    // The link itself has to go, while c.txt behind it must survive.
    fs::create_directory_symlink(home / "kept", trash / "files" / "link");

    ManualExecutor loop;
    XdgTrash service(trash, loop);
    std::optional<SystemResult<void>> result;
    service.emptyTrash([&](SystemResult<void> outcome) { result = outcome; });
    // The second lambda pumps the manual loop during the wait, so that the callback can run.
    ASSERT_TRUE(testing::eventually([&] { return result.has_value(); }, [&] { loop.runUntilIdle(); }));
    EXPECT_TRUE(*result);
    EXPECT_TRUE(fs::is_empty(trash / "files"));
    EXPECT_TRUE(fs::is_empty(trash / "info"));
    EXPECT_FALSE(fs::exists(trash / "directorysizes"));
    EXPECT_TRUE(fs::exists(home / "kept" / "c.txt"));

    // A missing trash counts as already emptied.
    EXPECT_TRUE(XdgTrash::empty(home / "no trash yet"));
    fs::remove_all(trash / "files");
    // With files itself a link, listing it would reach into kept, so the call is refused.
    fs::create_directory_symlink(home / "kept", trash / "files");
    EXPECT_EQ(XdgTrash::empty(trash),
              SystemResult<void>(std::unexpected(SystemCommandError::systemRefused("Trash"))));
    EXPECT_TRUE(fs::exists(home / "kept" / "c.txt"));
}

} // namespace
} // namespace kestrune
