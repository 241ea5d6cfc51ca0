/*
 * Tests how an app's icon name is turned into a file. userTheme picks the theme, themeChain adds
 * the themes it inherits, searchFolders lays these out as one ordered list of folders, and find
 * returns the first match in that list. The fixture builds a small tree of data folders in a
 * temporary folder, and tests add more with write. Themes have to be written before searchFolders
 * is called, because find is given only the finished list.
 */
#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Gio/DesktopSettings.hpp"
#include "Support/ShellSettingsFixture.hpp"
#include "Support/TemporaryFolder.hpp"
#include "VeskContext/IconFiles.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

namespace fs = std::filesystem;

// Two data folders: the user's, holding a small bitmap of one app, and the system's, holding the
// same app scalable and a loose pixmap of another.
class IconFilesTest : public ::testing::Test {
protected:
    // The members are ready before this body runs, so it can already use folder and files. The
    // files hold plain text instead of pictures, since the search goes by name. The checks are
    // EXPECT because ASSERT cannot be used in a constructor.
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

    // The user's folder precedes the system's, and the icon folders precede the loose pixmaps.
    // Nothing creates user/pixmaps, so the search also has to pass over a folder that does not
    // exist.
    std::vector<fs::path> folders() const {
        const fs::path root = folder.path();
        return {root / "user/icons", root / "system/icons", root / "user/pixmaps", root / "system/pixmaps"};
    }
    void write(const fs::path& file, std::string_view text = "image") {
        EXPECT_TRUE(files.createFolder((folder / file).parent_path()).has_value());
        EXPECT_TRUE(files.writeFileAtomically(folder / file, text).has_value());
    }

    // Searches without a user theme, which leaves hicolor and the loose files.
    std::optional<fs::path> find(std::string_view icon) const {
        return IconFiles::find(icon, IconFiles::searchFolders(folders(), std::nullopt));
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
    // The Editor has a bitmap in the user's folder, but the system's scalable icon wins. A name
    // may carry its extension, as "named.png" does, and an absolute path is returned as it is if
    // the file exists. An empty name finds nothing.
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

// A theme laid out by size folders inside "apps" (as KDE's are), inheriting one laid out by
// "<size>/apps" (as GNOME's are), which names it back; both before hicolor.
TEST_F(IconFilesTest, TheUsersThemeAndTheThemesItInheritComeBeforeHicolor) {
    // The index file of Fancy is only in the system's folder, while one of its icons is in the
    // user's. Reading the index once must therefore serve the theme's folders in every data
    // folder.
    write("system/icons/Fancy/index.theme", "[Icon Theme]\nName=Fancy\nInherits=Base\n"
                                            "Directories=apps/48,apps/scalable,../../escape\n\n"
                                            "[apps/48]\nSize=48\nType=Fixed\n\n"
                                            "[apps/scalable]\nSize=48\nType=Scalable\n");
    write("user/icons/Base/index.theme",
          "[Icon Theme]\nName=Base\nInherits=Fancy,hicolor\n"
          "Directories=16x16/apps,scalable/apps\n\n"
          "[16x16/apps]\nSize=16\n\n[scalable/apps]\nSize=16\nType=Scalable\n");
    for (const char* file :
         {"user/icons/Fancy/apps/48/org.example.Editor.png", "system/icons/Fancy/apps/48/both.png",
          "system/icons/Fancy/apps/scalable/both.svg", "system/icons/Base/16x16/apps/org.example.Viewer.png",
          "system/icons/Base/scalable/apps/base.svg", "system/icons/Base/16x16/apps/base.png"}) {
        write(file);
    }
    const fs::path root = folder.path();
    // Fancy and Base inherit each other, so the chain must list a theme only once or it would
    // never end. hicolor closes the chain.
    EXPECT_EQ(IconFiles::themeChain("Fancy", folders()),
              (std::vector<std::string>{"Fancy", "Base", "hicolor"}));
    EXPECT_EQ(IconFiles::themeChain(std::nullopt, folders()), std::vector<std::string>{"hicolor"});
    // A theme name that would lead to another folder is ignored, leaving only hicolor.
    EXPECT_EQ(IconFiles::themeChain("../elsewhere", folders()), std::vector<std::string>{"hicolor"});

    const std::vector<fs::path> search = IconFiles::searchFolders(folders(), "Fancy");
    // Within one theme the scalable file wins even when its folder is listed second, as "both"
    // shows. Between themes the chain decides: the Viewer's 16 pixel icon in Base beats the 256
    // pixel one in hicolor. "legacy" is in no theme and is still found among the pixmaps.
    const std::pair<std::string_view, fs::path> cases[] = {
        // The theme's own bitmap before hicolor's scalable icon, in any data folder.
        {"org.example.Editor", root / "user/icons/Fancy/apps/48/org.example.Editor.png"},
        {"both", root / "system/icons/Fancy/apps/scalable/both.svg"},
        {"org.example.Viewer", root / "system/icons/Base/16x16/apps/org.example.Viewer.png"},
        {"base", root / "system/icons/Base/scalable/apps/base.svg"},
        {"legacy", root / "system/pixmaps/legacy.xpm"},
    };
    for (const auto& [icon, expected] : cases) {
        EXPECT_EQ(IconFiles::find(icon, search), expected) << icon;
    }
}

TEST_F(IconFilesTest, TheUsersThemeIsTheOneTheirDesktopNames) {
    const test::ShellSettingsFixture gnome;
    const DesktopSettings settings(gnome.store());
    const fs::path config = folder / "config";
    // No kdeglobals file has been written yet, so KDE's answer is its default.
    EXPECT_EQ(IconFiles::userTheme(config, {"KDE"}, settings), "breeze");
    EXPECT_EQ(IconFiles::userTheme(config, {"GNOME"}, settings), "Adwaita");
    // The same key stands in two groups, and only the one under Icons may count.
    write("config/kdeglobals", "[General]\nTheme=wrong\n\n[Icons]\nTheme=breeze-dark\n");
    EXPECT_EQ(IconFiles::userTheme(config, {"KDE"}, settings), "breeze-dark");

    // The value is written in GVariant text form, so the quotes are syntax and not part of the
    // name. A new DesktopSettings is made after the file is written, so the result does not depend
    // on whether the earlier one notices the change.
    std::ofstream(gnome.store().keyFile) << "[org/gnome/desktop/interface]\nicon-theme='Papirus'\n";
    EXPECT_EQ(IconFiles::userTheme(config, {"ubuntu", "GNOME"}, DesktopSettings(gnome.store())), "Papirus");

    // Without the desktop's setting, GTK's own file.
    write("config/gtk-3.0/settings.ini", "[Settings]\ngtk-icon-theme-name = Yaru\n");
    // Neither path is created, so these settings have no schema or value to offer. The spaces
    // around the equals sign in GTK's file must not end up in the name.
    const DesktopSettings none({(folder / "no-schemas").native(), (folder / "no-settings").native()});
    EXPECT_EQ(IconFiles::userTheme(config, {"XFCE"}, none), "Yaru");
}

} // namespace
} // namespace kestrune
