#include "Platform/Files/UserFolders.hpp"
#include "Platform/Session/Environment.hpp"
#include "Support/FixedEnvironment.hpp"

#include <cstdlib>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

namespace fs = std::filesystem;

const std::optional<fs::path> account = fs::path("/srv/ana");

TEST(UserFoldersTest, BaseFoldersFollowTheVariablesThenHomeThenTheAccount) {
    const struct {
        const char* what;
        EnvironmentVariables variables;
        fs::path home;
        fs::path configHome;
        fs::path dataHome;
    } cases[] = {
        {"XDG folders set",
         {{"HOME", "/home/ana"}, {"XDG_CONFIG_HOME", "/x/cfg"}, {"XDG_DATA_HOME", "/x/data"}},
         "/home/ana",
         "/x/cfg",
         "/x/data"},
        {"XDG folders unset",
         {{"HOME", "/home/ana"}},
         "/home/ana",
         "/home/ana/.config",
         "/home/ana/.local/share"},
        {"XDG folders relative",
         {{"HOME", "/home/ana"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", "./data"}},
         "/home/ana",
         "/home/ana/.config",
         "/home/ana/.local/share"},
        {"XDG folders empty",
         {{"HOME", "/home/ana"}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", ""}},
         "/home/ana",
         "/home/ana/.config",
         "/home/ana/.local/share"},
        {"HOME unset", {}, "/srv/ana", "/srv/ana/.config", "/srv/ana/.local/share"},
        {"HOME empty", {{"HOME", ""}}, "/srv/ana", "/srv/ana/.config", "/srv/ana/.local/share"},
        {"HOME relative", {{"HOME", "ana"}}, "/srv/ana", "/srv/ana/.config", "/srv/ana/.local/share"},
        {"HOME unset, XDG folders set",
         {{"XDG_CONFIG_HOME", "/x/cfg"}, {"XDG_DATA_HOME", "/x/data"}},
         "/srv/ana",
         "/x/cfg",
         "/x/data"},
    };
    for (const auto& c : cases) {
        const std::optional<UserFolders> folders = UserFolders::of(FixedEnvironment(c.variables, account));
        ASSERT_TRUE(folders.has_value()) << c.what;
        EXPECT_EQ(folders->home, c.home) << c.what;
        EXPECT_EQ(folders->configHome, c.configHome) << c.what;
        EXPECT_EQ(folders->dataHome, c.dataHome) << c.what;
    }
}

TEST(UserFoldersTest, WithoutAnAbsoluteHomeThereAreNoFolders) {
    const EnvironmentVariables withoutHome[] = {
        {},
        {{"HOME", "ana"}},
        {{"HOME", ""}, {"XDG_CONFIG_HOME", "/x/cfg"}, {"XDG_DATA_HOME", "/x/data"}},
    };
    for (const EnvironmentVariables& variables : withoutHome) {
        EXPECT_EQ(UserFolders::of(FixedEnvironment(variables)), std::nullopt);
    }
}

TEST(UserFoldersTest, DataFoldersAndTheRuntimeFolderKeepOnlyAbsolutePaths) {
    const std::vector<fs::path> standard{"/usr/local/share", "/usr/share"};
    const struct {
        EnvironmentVariables variables;
        std::vector<fs::path> dataDirs;
        std::optional<fs::path> runtimeFolder;
    } cases[] = {
        {{{"XDG_DATA_DIRS", "/opt/share::share:/usr/share"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}},
         {"/opt/share", "/usr/share"},
         "/run/user/1000"},
        {{}, standard, std::nullopt},
        {{{"XDG_DATA_DIRS", ""}, {"XDG_RUNTIME_DIR", ""}}, standard, std::nullopt},
        {{{"XDG_DATA_DIRS", "share:local"}, {"XDG_RUNTIME_DIR", "run"}}, standard, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<UserFolders> folders = UserFolders::of(FixedEnvironment(c.variables, account));
        ASSERT_TRUE(folders.has_value());
        EXPECT_EQ(folders->dataDirs, c.dataDirs);
        EXPECT_EQ(folders->runtimeFolder, c.runtimeFolder);
    }
}

TEST(UserFoldersTest, ThisProcessFindsItsHome) {
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    const std::optional<UserFolders> folders = UserFolders::of(ProcessEnvironment());
    ASSERT_TRUE(folders.has_value());
    EXPECT_EQ(folders->home, fs::path(home));
}

} // namespace
} // namespace kestrune
