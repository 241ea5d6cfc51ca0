/*
 * Tests reading .desktop files, indexing them from several application folders, and listing the
 * apps a session shows. The parsing tests hand text straight to DesktopEntry::parse, while the
 * window class and app list tests scan the same fixture folders through fixtureIndex. Locale and
 * folder tests supply their own variables, so the machine's environment does not decide the
 * result. Most tests are a table of cases run in one loop.
 */
#include "Platform/Files/UserFolders.hpp"
#include "Support/FixedEnvironment.hpp"
#include "VeskContext/DesktopEntryIndex.hpp"
#include "VeskContext/InstalledApps.hpp"
#include "VeskRules/LanguageEnvironment.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;

// The macro must expand to a string literal, because it is joined to the text after it at compile
// time.
const std::filesystem::path fixtures = KESTRUNE_TEST_DATA_DIR "/applications";

// The order of the folders is their precedence: where two hold the same ID, the earlier one wins,
// so "user" has to stay ahead of "system".
DesktopEntryIndex fixtureIndex() {
    return DesktopEntryIndex::scan(
        {fixtures / "user", fixtures / "system", fixtures / "flatpak", fixtures / "absent"});
}

// Keeps the order of the index, so comparing with ElementsAre checks the order of the entries as
// well as which ones are there.
std::vector<std::string> ids(const DesktopEntryIndex& index) {
    std::vector<std::string> result;
    for (const DesktopEntry& entry : index.entries()) {
        result.push_back(entry.id);
    }
    return result;
}

TEST(DesktopEntry, ParsesTheMainGroupOnly) {
    // The parser sees the two characters \s, the desktop file escape for a space, so the name
    // becomes "Tool Box". The action group has a Name and an Icon of its own: neither may reach
    // the entry, which is why the icon is expected to be empty.
    const auto entry = DesktopEntry::parse("[Desktop Entry]\nType=Application\nName=Tool\\sBox\n"
                                           "Categories=System;TerminalEmulator;\n"
                                           "[Desktop Action x]\nName=Other\nIcon=other\n",
                                           "tool", "/x/tool.desktop");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->name, "Tool Box");
    EXPECT_EQ(entry->icon, "");
    EXPECT_TRUE(entry->hasCategory("TerminalEmulator"));

    // Each text lacks something an entry needs: the group header, the Type, the Name, and in the
    // last case everything.
    for (std::string_view broken : {"Type=Application\nName=x\n", "[Desktop Entry]\nName=x\n",
                                    "[Desktop Entry]\nType=Application\n", ""}) {
        EXPECT_FALSE(DesktopEntry::parse(broken, "b", "/b.desktop").has_value()) << broken;
    }
}

TEST(DesktopEntry, LocalizedNamesFallBackAsTheDesktopDoes) {
    const auto entry =
        DesktopEntry::parse("[Desktop Entry]\nType=Application\nName=Files\nName[pt]=Arquivos\n"
                            "Name[pt_BR]=Arquivos BR\nName[sr@latin]=Datoteke\nName[de]=\n",
                            "files", "/files.desktop");
    ASSERT_TRUE(entry.has_value());
    struct Case {
        std::string_view locale;
        std::string_view name;
    };
    // The encoding is ignored and the most specific name wins. pt_PT has no name of its own and
    // takes that of pt; sr_RS.UTF-8@latin drops the country but keeps the modifier to reach
    // sr@latin. The German name is present but empty, so it counts as missing and the plain Name
    // is used.
    const Case cases[] = {
        {"pt_BR.UTF-8", "Arquivos BR"},
        {"pt_PT.UTF-8", "Arquivos"},
        {"pt", "Arquivos"},
        {"sr_RS.UTF-8@latin", "Datoteke"},
        {"de_DE.UTF-8", "Files"},
        {"C", "Files"},
        {"es_ES", "Files"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(entry->localizedName(c.locale), c.name) << c.locale;
    }
}

TEST(DesktopEntry, TheMessagesLocaleIsTheFirstLocaleVariableSet) {
    // A variable set to an empty string counts as unset, so the second case passes over LC_ALL to
    // LC_MESSAGES. LANGUAGE has no say here, and with nothing set the answer is "C".
    const struct {
        EnvironmentVariables variables;
        std::string locale;
    } cases[] = {
        {{{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "pt_BR.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "es_ES.UTF-8"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "pt_BR.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "pt_BR.UTF-8"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "es"}}, "en_US.UTF-8"},
        {{}, "C"},
    };
    for (const auto& c : cases) {
        // The installed function refers to the loop's case, so the previous one is put back before
        // the next turn. That also keeps one case's variables from reaching other tests in the
        // process.
        auto previous = LanguageEnvironment::install([&c] { return c.variables; });
        EXPECT_EQ(messagesLocale(), c.locale);
        LanguageEnvironment::install(std::move(previous));
    }
}

TEST(DesktopEntryIndex, DefaultFoldersAreTheDataFoldersThenTheAppExports) {
    using Folders = std::vector<std::filesystem::path>;
    const Folders exports{"/var/lib/flatpak/exports/share/applications",
                          "/var/lib/snapd/desktop/applications"};
    // Adds the system-wide export folders, which normally come last. The third case lists its
    // folders in full instead, because there one export folder moves forward to its place among
    // the data folders.
    const auto with = [&](Folders first) {
        first.insert(first.end(), exports.begin(), exports.end());
        return first;
    };
    // Relative paths are dropped: "share" vanishes from XDG_DATA_DIRS, and "data" as XDG_DATA_HOME
    // gives way to .local/share under HOME. With XDG_DATA_DIRS unset, /usr/local/share and
    // /usr/share stand in for it. The user's own Flatpak exports follow the data folders in each
    // case.
    const struct {
        EnvironmentVariables variables;
        Folders folders;
    } cases[] = {
        {{{"HOME", "/home/ana"}, {"XDG_DATA_HOME", "/x/data"}, {"XDG_DATA_DIRS", "/opt/share:share"}},
         with({"/x/data/applications", "/opt/share/applications",
               "/home/ana/.local/share/flatpak/exports/share/applications"})},
        {{{"HOME", "/home/ana"}, {"XDG_DATA_HOME", "data"}},
         with({"/home/ana/.local/share/applications", "/usr/local/share/applications",
               "/usr/share/applications", "/home/ana/.local/share/flatpak/exports/share/applications"})},
        // Without HOME, the account's folder; a data folder naming an export folder names it once.
        {{{"XDG_DATA_DIRS", "/var/lib/flatpak/exports/share/:/usr/share"}},
         {"/srv/ana/.local/share/applications", "/var/lib/flatpak/exports/share/applications",
          "/usr/share/applications", "/srv/ana/.local/share/flatpak/exports/share/applications",
          "/var/lib/snapd/desktop/applications"}},
    };
    for (const auto& c : cases) {
        const UserFolders folders = UserFolders::of(FixedEnvironment(c.variables, "/srv/ana")).value();
        EXPECT_EQ(DesktopEntryIndex::defaultFolders(folders), c.folders);
    }
}

TEST(DesktopEntryIndex, EarlierFoldersWinAndHiddenEntriesRemoveTheApp) {
    const DesktopEntryIndex index = fixtureIndex();
    // Broken files, links and the removed app are gone; sub-folders give prefixed IDs.
    EXPECT_THAT(ids(index), ElementsAre("org.example.Editor", "apfel", "arc", "code", "helper", "kde-konsole",
                                        "zoom", "com.visualstudio.code", "org.gnome.Calculator"));
    // The ID is the same in whichever folder the entry was found, so the name is compared to tell
    // that the user's copy was kept.
    EXPECT_EQ(index.find("org.example.Editor")->name, "Editor (mine)");
    EXPECT_EQ(index.find("org.example.Removed"), nullptr);
    EXPECT_TRUE(index.find("kde-konsole")->hasCategory("TerminalEmulator"));
}

TEST(DesktopEntry, OnlyShowInAndNotShowInFollowTheFirstDesktopThatEitherNames) {
    struct Case {
        std::string keys;
        std::vector<std::string> desktops;
        bool shown;
    };
    // The session's desktops are tried in order, and the first one named by either key decides.
    // With Budgie first, OnlyShowIn shows the entry before GNOME is looked at; with GNOME first,
    // NotShowIn hides it. If no desktop is named, the entry shows only when it has no OnlyShowIn,
    // so the KDE-only entry stays hidden for an empty list too.
    const Case cases[] = {
        {"", {"GNOME"}, true},
        {"", {}, true},
        {"OnlyShowIn=KDE;\n", {"GNOME"}, false},
        {"OnlyShowIn=KDE;\n", {}, false},
        {"OnlyShowIn=GNOME;Unity;\n", {"ubuntu", "GNOME"}, true},
        {"NotShowIn=GNOME;\n", {"GNOME"}, false},
        {"NotShowIn=GNOME;\n", {"KDE"}, true},
        {"NotShowIn=GNOME;\nOnlyShowIn=Budgie;\n", {"Budgie", "GNOME"}, true},
        {"NotShowIn=GNOME;\nOnlyShowIn=Budgie;\n", {"GNOME", "Budgie"}, false},
    };
    for (const Case& c : cases) {
        // The keys are appended to the main group, so each line in a case has to end with its own
        // newline.
        const auto entry =
            DesktopEntry::parse("[Desktop Entry]\nType=Application\nName=x\n" + c.keys, "x", "/x.desktop");
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->isShownIn(c.desktops), c.shown) << c.keys << c.desktops.size();
    }
}

TEST(DesktopEntryIndex, FindsTheAppOfAWindowClass) {
    const DesktopEntryIndex index = fixtureIndex();
    // An X11 window class is a pair of strings, instance and class, and either may be the one that
    // leads to the app.
    struct Case {
        std::string_view instance;
        std::string_view className;
        std::string_view id; // empty: no app
    };
    const Case cases[] = {
        {"code", "Code", "code"},                                   // StartupWMClass
        {"helper-window", "Helper", "helper"},                      // StartupWMClass by instance
        {"zoom", "zoom", "zoom"},                                   // the entry's ID
        {"ARC", "ARC", "arc"},                                      // ignoring case
        {"gnome-calculator", "Calculator", "org.gnome.Calculator"}, // the last part of a Flatpak ID
        {"unknown", "Unknown", ""},
    };
    for (const Case& c : cases) {
        const DesktopEntry* entry = index.forWindowClass(c.instance, c.className);
        // A null result is turned into an empty ID, so the case without an app goes through the
        // same comparison as the others.
        EXPECT_EQ(entry ? entry->id : "", c.id) << c.className;
    }
}

TEST(InstalledApps, ListsShownAppsByLocalizedName) {
    const DesktopEntryIndex index = fixtureIndex();
    // Returns the names in the order they are listed, so the sorting is tested too. Compared by
    // bytes, "Äpfel" would come after "zoom", since its first byte is above every ASCII letter.
    const auto names = [&](const std::vector<std::string>& desktops) {
        std::vector<std::string> shown;
        for (const AppReference& app : InstalledApps::all(index, "pt_BR.UTF-8", desktops)) {
            shown.push_back(app.name);
        }
        return shown;
    };
    // Case ignored and accents as the locale compares them; NoDisplay entries left out, and the
    // KDE-only terminal and the calculator that KDE's session does not show where they do not belong.
    EXPECT_THAT(names({"KDE"}), ElementsAre("Äpfel", "Arc", "Código", "Editor (mine)", "Konsole",
                                            "Visual Studio Code (Flatpak)", "zoom"));
    EXPECT_THAT(names({"ubuntu", "GNOME"}),
                ElementsAre("Äpfel", "Arc", "Calculator", "Código", "Editor (mine)",
                            "Visual Studio Code (Flatpak)", "zoom"));
    // No name is expected for Mexico itself: es_MX falls back to the Spanish one, and "C" gets the
    // untranslated name. A missing app or icon gives nullopt rather than an empty string, so
    // callers can tell that there is nothing to show.
    EXPECT_EQ(InstalledApps::name(index, "code", "es_MX.UTF-8"), "Código (es)");
    EXPECT_EQ(InstalledApps::name(index, "code", "C"), "Visual Studio Code");
    EXPECT_EQ(InstalledApps::name(index, "missing", "C"), std::nullopt);
    EXPECT_EQ(InstalledApps::icon(index, "code"), "vscode");
    EXPECT_EQ(InstalledApps::icon(index, "zoom"), std::nullopt);
    EXPECT_EQ(InstalledApps::url(index, "zoom"), fixtures / "system/zoom.desktop");
}

} // namespace
} // namespace kestrune
