#include "Platform/LocalFileSystem.hpp"
#include "Support/TemporaryFolder.hpp"
#include "VeskContext/IconFiles.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

namespace fs = std::filesystem;

// Two data folders: the user's, holding a small bitmap of one app, and the system's, holding the
// same app scalable and a loose pixmap of another.
class IconFilesTest : public ::testing::Test {
protected:
    IconFilesTest() {
        for (const char* file : {"user/icons/hicolor/48x48/apps/org.example.Editor.png",
                                 "system/icons/hicolor/scalable/apps/org.example.Editor.svg",
                                 "system/icons/hicolor/256x256/apps/org.example.Viewer.png",
                                 "system/pixmaps/legacy.xpm", "system/pixmaps/named.png"}) {
            const fs::path path = folder.path() / file;
            EXPECT_TRUE(files.createFolder(path.parent_path()).has_value());
            EXPECT_TRUE(files.writeFileAtomically(path, "image").has_value());
        }
    }

    std::optional<fs::path> find(std::string_view icon) const {
        const fs::path root = folder.path();
        return IconFiles::find(icon, {root / "user/icons", root / "system/icons", root / "user/pixmaps",
                                      root / "system/pixmaps"});
    }

    testing::TemporaryFolder folder{"kestrune-icons"};
    LocalFileSystem files;
};

TEST_F(IconFilesTest, ANameIsFoundInTheThemeFirstThenAsALooseFile) {
    const fs::path root = folder.path();
    struct Case {
        std::string icon;
        std::optional<fs::path> expected;
    };
    const Case cases[] = {
        // Every folder's scalable icon before any folder's bitmaps.
        {"org.example.Editor", root / "system/icons/hicolor/scalable/apps/org.example.Editor.svg"},
        {"org.example.Viewer", root / "system/icons/hicolor/256x256/apps/org.example.Viewer.png"},
        {"legacy", root / "system/pixmaps/legacy.xpm"},
        {"named.png", root / "system/pixmaps/named.png"},
        {(root / "system/pixmaps/named.png").native(), root / "system/pixmaps/named.png"},
        {"missing", std::nullopt},
        {(root / "system/pixmaps/missing.png").native(), std::nullopt},
        {"", std::nullopt},
        // A name never leads into another folder.
        {"../pixmaps/named", std::nullopt},
        {"..", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(find(c.icon), c.expected) << c.icon;
    }
}

} // namespace
} // namespace kestrune
