// The application installed as a user installs it, from the build tree as it stands: `cmake
// --install` into a folder of the test's own (DESTDIR, the default prefix), checked file by file and
// by the desktop's own tools; the Debian package CPack makes of the same install, checked by dpkg
// and lintian and installed with dpkg into a root of the test's own; and the installed program
// started on an X desktop of the test's own.

#include "Platform/Unix/ProcessSpawn.hpp"
#include "Support/SandboxedApplication.hpp"
#include "Support/TemporaryFolder.hpp"
#include "Support/XcbQueries.hpp"
#include "Support/XvfbDesktop.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path sourceFolder = KESTRUNE_SOURCE_DIR;
const fs::path buildFolder = KESTRUNE_BUILD_DIR;
const std::string version = KESTRUNE_VERSION;
constexpr const char* id = "dev.kestrune.Kestrune";
constexpr std::array iconSizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};

struct Answer {
    int status = -1;
    std::string output;
};

// Runs a program with `environment` (and the system's PATH, unless it names one), output and errors
// together.
Answer run(const fs::path& scratch, std::vector<std::string> arguments,
           std::vector<std::string> environment = {}) {
    const fs::path outputFile = scratch / "output.txt";
    const int output = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (std::ranges::none_of(environment,
                             [](const std::string& each) { return each.starts_with("PATH="); })) {
        environment.push_back("PATH=/usr/sbin:/usr/bin:/sbin:/bin");
    }
    environment.push_back("LC_ALL=C.UTF-8");
    std::string path = arguments.front();
    if (!path.starts_with('/')) {
        path = "/usr/bin/" + path;
    }
    auto started = spawnProcess(SpawnRequest{.path = path,
                                             .arguments = std::move(arguments),
                                             .standardOutput = output,
                                             .standardError = output,
                                             .environment = std::move(environment)});
    ::close(output);
    Answer answer;
    answer.status = started ? waitForExit(*started) : -1;
    answer.output = testing::contentOf(outputFile);
    return answer;
}

// Every file below `root` (links too), as paths relative to it.
std::set<std::string> filesBelow(const fs::path& root) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_directory() || entry.is_symlink()) {
            files.insert(fs::relative(entry.path(), root).string());
        }
    }
    return files;
}

// The width and height a PNG file declares, or {0, 0}.
std::pair<std::uint32_t, std::uint32_t> pngSize(const fs::path& file) {
    const std::string bytes = testing::contentOf(file);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
        return {0, 0};
    }
    const auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t index = at; index < at + 4; ++index) {
            value = value << 8 | static_cast<unsigned char>(bytes[index]);
        }
        return value;
    };
    return {word(16), word(20)};
}

// What the install puts below its prefix, and where each file comes from in the repository (none
// for a file the build makes).
std::map<std::string, std::string> expectedFiles() {
    std::map<std::string, std::string> files{
        {"bin/kestrune", ""},
        {"bin/kestrune-keyboard-control", ""},
        {"bin/kestrune-key-mapping", ""},
        {"bin/vesk-diag", ""},
        {"lib/kestrune/libkestrune-speech.so", ""},
        {"lib/kestrune/kestrune-stop-watch", ""},
        {"lib/kestrune/kestrune-install-udev-rule", "packaging/udev/kestrune-install-udev-rule"},
        {"share/applications/dev.kestrune.Kestrune.desktop",
         "packaging/desktop/dev.kestrune.Kestrune.desktop"},
        {"share/mime/packages/dev.kestrune.Kestrune.xml", "packaging/mime/dev.kestrune.Kestrune.xml"},
        {"share/metainfo/dev.kestrune.Kestrune.metainfo.xml", ""},
        {"share/icons/hicolor/scalable/apps/dev.kestrune.Kestrune.svg",
         "packaging/icons/dev.kestrune.Kestrune.svg"},
        {"lib/udev/rules.d/70-kestrune.rules", "packaging/udev/70-kestrune.rules"},
        {"share/kwin/scripts/kestrune-desktop-bridge/metadata.json",
         "packaging/kwin/kestrune-desktop-bridge/metadata.json"},
        {"share/kwin/scripts/kestrune-desktop-bridge/contents/code/main.js",
         "packaging/kwin/kestrune-desktop-bridge/contents/code/main.js"},
        {"share/kestrune/gnome-shell/legacy/desktop-bridge@kestrune.dev/metadata.json", ""},
        {"share/kestrune/gnome-shell/legacy/desktop-bridge@kestrune.dev/extension.js", ""},
        {"share/kestrune/gnome-shell/module/desktop-bridge@kestrune.dev/metadata.json", ""},
        {"share/kestrune/gnome-shell/module/desktop-bridge@kestrune.dev/extension.js", ""},
        {"share/doc/kestrune/speech-models.md", "packaging/speech/README.md"},
        {"share/doc/kestrune/copyright", "packaging/debian/copyright"},
        // The repository's, and the stop watcher's where it calls no checked function: the
        // package's lintian test finds an override missing or unused.
        {"share/lintian/overrides/kestrune", ""},
        {"share/doc/kestrune/changelog.gz", ""},
        {"share/man/man1/kestrune.1.gz", ""},
        {"share/man/man1/kestrune-keyboard-control.1.gz", ""},
        {"share/man/man1/kestrune-key-mapping.1.gz", ""},
        {"share/man/man1/vesk-diag.1.gz", ""},
    };
    for (const int size : iconSizes) {
        const std::string side = std::to_string(size);
        files.emplace("share/icons/hicolor/" + side + "x" + side + "/apps/dev.kestrune.Kestrune.png", "");
    }
    return files;
}

// A temporary folder and what one command made in it, once for every test of a suite: `Suite`
// names the folder and runs the command (`static Answer prepare(const fs::path& scratch)`).
// GoogleTest constructs the suites that derive from it, which a private constructor would refuse.
template <class Suite>
class PreparedOnce : public ::testing::Test { // NOLINT(bugprone-crtp-constructor-accessibility)
protected:
    static void SetUpTestSuite() {
        scratch_ = new testing::TemporaryFolder(Suite::folderPrefix);
        prepared_ = new Answer(Suite::prepare(scratch_->path()));
    }
    static void TearDownTestSuite() {
        delete scratch_;
        delete prepared_;
    }

    void SetUp() override { ASSERT_EQ(prepared_->status, 0) << prepared_->output; }

    static const fs::path& scratch() { return scratch_->path(); }

private:
    static inline testing::TemporaryFolder* scratch_ = nullptr;
    static inline Answer* prepared_ = nullptr;
};

// The default prefix below a DESTDIR of the suite's own.
class Install : public PreparedOnce<Install> {
public:
    static constexpr const char* folderPrefix = "kestrune-install";
    static Answer prepare(const fs::path& scratch) {
        return run(scratch, {CMAKE_COMMAND, "--install", buildFolder.string()},
                   {"DESTDIR=" + (scratch / "root").string()});
    }

protected:
    static fs::path root() { return scratch() / "root"; }
    static fs::path prefix() { return root() / "usr/local"; }
};

TEST_F(Install, EveryFileLandsBelowThePrefixAsTheRepositoryHoldsIt) {
    const auto expected = expectedFiles();
    std::set<std::string> wanted;
    for (const auto& [file, source] : expected) {
        wanted.insert("usr/local/" + file);
    }
    EXPECT_EQ(filesBelow(root()), wanted) << "nothing else, and nothing outside the prefix";

    for (const auto& [file, source] : expected) {
        const fs::path installed = prefix() / file;
        const auto permissions = fs::status(installed).permissions();
        const bool executable = file.starts_with("bin/") || file == "lib/kestrune/kestrune-stop-watch" ||
                                file == "lib/kestrune/kestrune-install-udev-rule";
        EXPECT_EQ((permissions & fs::perms::owner_exec) != fs::perms::none, executable) << file;
        EXPECT_NE(permissions & fs::perms::others_read, fs::perms::none) << file;
        if (!source.empty()) {
            EXPECT_EQ(testing::contentOf(installed), testing::contentOf(sourceFolder / source)) << file;
        }
    }
    for (const int size : iconSizes) {
        const std::string side = std::to_string(size);
        const auto [width, height] = pngSize(
            prefix() / ("share/icons/hicolor/" + side + "x" + side + "/apps/dev.kestrune.Kestrune.png"));
        EXPECT_EQ(width, static_cast<std::uint32_t>(size));
        EXPECT_EQ(height, static_cast<std::uint32_t>(size));
    }
}

TEST_F(Install, TheDesktopsToolsTakeTheInstalledFiles) {
    const fs::path share = prefix() / "share";
    const Answer entry = run(scratch(), {"desktop-file-validate",
                                         (share / "applications" / (std::string(id) + ".desktop")).string()});
    EXPECT_EQ(entry.status, 0) << entry.output;
    EXPECT_EQ(entry.output, "");

    const fs::path metainfoFile = share / "metainfo" / (std::string(id) + ".metainfo.xml");
    const Answer metainfo = run(scratch(), {"appstreamcli", "validate", "--no-net", metainfoFile.string()});
    EXPECT_EQ(metainfo.status, 0) << metainfo.output;
    const std::string metadata = testing::contentOf(metainfoFile);
    EXPECT_NE(metadata.find("<release version=\"" + version + "\""), std::string::npos) << metadata;
    // Each screenshot is a render kept in the repository, of the size the metadata gives.
    const std::string site = "https://kestrune.dev/screenshots/";
    int screenshots = 0;
    for (std::size_t at = metadata.find(site); at != std::string::npos; at = metadata.find(site, at + 1)) {
        const std::string name = metadata.substr(at + site.size(), metadata.find('<', at) - at - site.size());
        const std::size_t tag = metadata.rfind("<image", at);
        const auto [width, height] = pngSize(sourceFolder / "packaging/appstream/screenshots" / name);
        EXPECT_NE(
            metadata.find("width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"",
                          tag),
            std::string::npos)
            << name << " is " << width << " x " << height;
        ++screenshots;
    }
    EXPECT_EQ(screenshots, 2);

    // A copy of the data folder, so that the databases the tools write stay out of the install.
    const fs::path data = scratch() / "data";
    fs::copy(share, data, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const std::vector<std::string> desktop = {
        "HOME=" + scratch().string(), "XDG_DATA_HOME=" + data.string(),
        "XDG_DATA_DIRS=" + (scratch() / "no-system-data").string(),
        "XDG_CONFIG_HOME=" + (scratch() / "config").string(),
        "XDG_CONFIG_DIRS=" + (scratch() / "no-system-config").string(),
        // The desktop takes an entry only when its program is on the PATH.
        "PATH=" + (prefix() / "bin").string() + ":/usr/bin:/bin"};
    for (const std::string tool : {"update-mime-database", "update-desktop-database"}) {
        const Answer updated = run(
            scratch(), {tool, (data / (tool == "update-mime-database" ? "mime" : "applications")).string()});
        ASSERT_EQ(updated.status, 0) << tool << ": " << updated.output;
    }
    const fs::path preset = scratch() / "Mesa nova.veskpreset";
    const fs::path capitals = scratch() / "MESA.VESKPRESET";
    std::ofstream(preset) << "{}";
    std::ofstream(capitals) << "{}";
    const auto typeOf = [&](const fs::path& file) {
        return run(scratch(), {"gio", "info", "--attributes=standard::content-type", file.string()}, desktop)
            .output;
    };
    EXPECT_NE(typeOf(preset).find("standard::content-type: application/x-veskpreset\n"), std::string::npos)
        << typeOf(preset);
    EXPECT_EQ(typeOf(capitals).find("application/x-veskpreset"), std::string::npos)
        << "the extension counts only as written";
    const Answer handlers = run(scratch(), {"gio", "mime", "application/x-veskpreset"}, desktop);
    EXPECT_NE(handlers.output.find("Registered applications:\n\tdev.kestrune.Kestrune.desktop\n"),
              std::string::npos)
        << handlers.output;
}

// The window's icon as the window manager reads it: the sizes of _NET_WM_ICON's images.
std::vector<std::pair<std::uint32_t, std::uint32_t>> windowIconSizes(xcb_connection_t* connection,
                                                                     xcb_window_t window) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes;
    const xcb_atom_t icon = test::internAtom(connection, "_NET_WM_ICON");
    auto* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, icon, XCB_ATOM_CARDINAL, 0, 1 << 24), nullptr);
    if (reply == nullptr) {
        return sizes;
    }
    const auto* words = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    const std::size_t count = static_cast<std::size_t>(xcb_get_property_value_length(reply)) / 4;
    for (std::size_t at = 0; at + 2 <= count;) {
        const std::uint32_t width = words[at];
        const std::uint32_t height = words[at + 1];
        sizes.emplace_back(width, height);
        at += 2 + static_cast<std::size_t>(width) * height;
    }
    free(reply);
    return sizes;
}

// The top-level windows of the process `pid`, as the window manager lists them.
std::vector<xcb_window_t> windowsOf(xcb_connection_t* connection, pid_t pid) {
    std::vector<xcb_window_t> found;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t clients = test::internAtom(connection, "_NET_CLIENT_LIST");
    const xcb_atom_t owner = test::internAtom(connection, "_NET_WM_PID");
    auto* list = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, clients, XCB_ATOM_WINDOW, 0, 1024), nullptr);
    if (list == nullptr) {
        return found;
    }
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(list));
    for (int index = 0; index < xcb_get_property_value_length(list) / 4; ++index) {
        auto* process = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, windows[index], owner, XCB_ATOM_CARDINAL, 0, 1),
            nullptr);
        if (process != nullptr && xcb_get_property_value_length(process) == 4 &&
            *static_cast<const std::uint32_t*>(xcb_get_property_value(process)) ==
                static_cast<std::uint32_t>(pid)) {
            found.push_back(windows[index]);
        }
        free(process);
    }
    free(list);
    return found;
}

TEST_F(Install, TheInstalledProgramStartsFromItsPrefixWithItsIcon) {
    const Answer shown = run(scratch(), {(prefix() / "bin/kestrune").string(), "--version"});
    EXPECT_EQ(shown.output, "kestrune " + version + "\n");

    XvfbDesktop desktop;
    testing::SandboxedApplication application((prefix() / "bin/kestrune").string(), desktop.display());
    const auto started = application.start({});
    ASSERT_TRUE(started) << started.error();
    xcb_connection_t* connection = xcb_connect(desktop.display().c_str(), nullptr);
    std::vector<xcb_window_t> windows;
    EXPECT_TRUE(
        XvfbDesktop::waitUntil([&] { return !(windows = windowsOf(connection, *started)).empty(); }, 20s))
        << application.log();
    // The icon follows right after the window is asked for.
    const auto hasTheIconAt64 = [&] {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes;
        for (const xcb_window_t window : windowsOf(connection, *started)) {
            const auto more = windowIconSizes(connection, window);
            sizes.insert(sizes.end(), more.begin(), more.end());
        }
        return std::ranges::find(sizes, std::pair<std::uint32_t, std::uint32_t>(64, 64)) != sizes.end();
    };
    EXPECT_TRUE(XvfbDesktop::waitUntil(hasTheIconAt64, 10s))
        << "the window's icon is the application's, at its sizes; log:\n"
        << application.log();
    xcb_disconnect(connection);
    EXPECT_FALSE(application.exitWithin(0ms)) << application.log();
}

// The package CPack makes from the same install, under /usr.
class Package : public PreparedOnce<Package> {
public:
    static constexpr const char* folderPrefix = "kestrune-package";
    static Answer prepare(const fs::path& scratch) {
        return run(scratch, {CPACK_COMMAND, "--config", (buildFolder / "CPackConfig.cmake").string(), "-B",
                             (scratch / "package").string()});
    }

protected:
    static fs::path package() { return scratch() / "package" / ("kestrune_" + version + "_amd64.deb"); }
    static std::string field(const std::string& name) {
        std::string value = run(scratch(), {"dpkg-deb", "--field", package().string(), name}).output;
        while (!value.empty() && value.back() == '\n') {
            value.pop_back();
        }
        return value;
    }
};

// The names of a control field's packages: "libc6 (>= 2.34), fonts-inter" gives libc6 and
// fonts-inter.
std::set<std::string> packagesOf(const std::string& relations) {
    std::set<std::string> names;
    std::istringstream items(relations);
    std::string item;
    while (std::getline(items, item, ',')) {
        std::istringstream words(item);
        std::string name;
        if (words >> name) {
            names.insert(name);
        }
    }
    return names;
}

TEST_F(Package, HoldsTheInstallUnderUsrAndNamesWhatItNeeds) {
    ASSERT_TRUE(fs::is_regular_file(package())) << package();
    EXPECT_EQ(field("Package"), "kestrune");
    EXPECT_EQ(field("Version"), version);
    EXPECT_EQ(field("Architecture"), "amd64");

    const std::set<std::string> depends = packagesOf(field("Depends"));
    // From the libraries the program links, as dpkg-shlibdeps finds them, and what it loads or draws
    // with that no library names: the stop watcher loads libxcb and its XTest library itself, and
    // without a font, the views draw in another.
    for (const std::string needed :
         {"libc6", "libqt6widgets6", "libudev1", "libxcb1", "libxcb-xtest0", "qt6-qpa-plugins", "qt6-wayland",
          "fonts-material-design-icons-iconfont", "fonts-inter", "fonts-quicksand", "fonts-jetbrains-mono",
          "fonts-noto-core", "fonts-noto-color-emoji", "fonts-dejavu-core"}) {
        EXPECT_TRUE(depends.contains(needed)) << needed << " in " << field("Depends");
    }
    // Libraries whose package names carry their version, and Qt's SVG plugins, which Debian 12 keeps
    // in libqt6svg6 and later releases in a package of their own: each as this system names it.
    const auto dependsOnOneStartingWith = [&](std::string_view prefix) {
        return std::ranges::any_of(depends,
                                   [&](const std::string& name) { return name.starts_with(prefix); });
    };
    EXPECT_TRUE(dependsOnOneStartingWith("libpocketsphinx")) << field("Depends");
    for (const char* plugin : {"imageformats/libqsvg.so", "iconengines/libqsvgicon.so"}) {
        const Answer owner =
            run(scratch(), {"dpkg-query", "--search", std::string("*/qt6/plugins/") + plugin});
        ASSERT_EQ(owner.status, 0) << owner.output;
        const std::string holder = owner.output.substr(0, owner.output.find(':'));
        EXPECT_TRUE(depends.contains(holder)) << holder << " (" << plugin << ") in " << field("Depends");
    }
    // Built into the program, so that the loader does not bind their symbols at every start; a
    // library whose package ships no archive (hidapi on Debian testing) is linked shared.
    for (const std::string builtIn :
         {"libspdlog", "libfmt", "libhidapi-hidraw", "libevdev", "libxcb-res", "libxcb-xinput"}) {
        if (builtIn == "libhidapi-hidraw" && !fs::exists("/usr/lib/x86_64-linux-gnu/libhidapi-hidraw.a")) {
            continue;
        }
        EXPECT_FALSE(dependsOnOneStartingWith(builtIn)) << builtIn << " in " << field("Depends");
    }
    const std::set<std::string> recommends = packagesOf(field("Recommends"));
    for (const std::string wanted : {"pocketsphinx-en-us", "pkexec", "desktop-file-utils"}) {
        EXPECT_TRUE(recommends.contains(wanted)) << wanted << " in " << field("Recommends");
    }

    std::set<std::string> wanted;
    for (const auto& [file, source] : expectedFiles()) {
        wanted.insert("./usr/" + file);
    }
    std::set<std::string> listed;
    std::istringstream contents(run(scratch(), {"dpkg-deb", "--contents", package().string()}).output);
    for (std::string line; std::getline(contents, line);) {
        // "-rwxr-xr-x root/root 123 2026-12-16 02:54 ./usr/bin/kestrune"
        if (line.starts_with('-')) {
            EXPECT_NE(line.find(" root/root "), std::string::npos) << line;
            listed.insert(line.substr(line.find(" ./") + 1));
        }
    }
    EXPECT_EQ(listed, wanted);

    const Answer scripts = run(scratch(), {"dpkg-deb", "--info", package().string()});
    for (const std::string script : {"postinst", "postrm"}) {
        EXPECT_NE(scripts.output.find(script), std::string::npos) << scripts.output;
    }
}

// Errors, warnings and the informational tags alike: a tag the package cannot help is overridden
// in it (packaging/debian/lintian-overrides), with why, as docs/REFERENCE.md lists them.
TEST_F(Package, LintianReportsNothingThePackageDoesNotOverride) {
    const Answer checked = run(scratch(), {"lintian", "--display-info", "--tag-display-limit", "0",
                                           "--fail-on", "error,warning,info", package().string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
    std::istringstream lines(checked.output);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_FALSE(line.starts_with("E:") || line.starts_with("W:") || line.starts_with("I:")) << line;
    }
}

// dpkg installs the package into a root of the test's own and removes it again. The maintainer
// scripts run outside that root (as dpkg runs them for a root that has no shell of its own) and
// update its databases only.
TEST_F(Package, DpkgInstallsAndRemovesItInARootOfItsOwn) {
    const fs::path root = scratch() / "root";
    // The root has the file types every system has, so that its MIME database outlives the package.
    fs::create_directories(root / "usr/share/mime/packages");
    fs::copy_file("/usr/share/mime/packages/freedesktop.org.xml",
                  root / "usr/share/mime/packages/freedesktop.org.xml");
    fs::create_directories(root / "var/lib/dpkg/updates");
    fs::create_directories(root / "var/lib/dpkg/info");
    std::ofstream(root / "var/lib/dpkg/status").close();
    const auto dpkg = [&](std::vector<std::string> action) {
        std::vector<std::string> arguments = {"dpkg",
                                              "--root=" + root.string(),
                                              "--force-not-root",
                                              "--force-script-chrootless",
                                              "--force-depends",
                                              "--log=" + (scratch() / "dpkg.log").string()};
        arguments.insert(arguments.end(), action.begin(), action.end());
        return run(scratch(), arguments);
    };

    const Answer installed = dpkg({"--install", package().string()});
    ASSERT_EQ(installed.status, 0) << installed.output;
    for (const auto& [file, source] : expectedFiles()) {
        EXPECT_TRUE(fs::exists(root / "usr" / file)) << file;
    }
    EXPECT_TRUE(fs::is_regular_file(root / "usr/share/mime/application/x-veskpreset.xml"))
        << "the MIME database knows the preset type";
    EXPECT_NE(testing::contentOf(root / "usr/share/applications/mimeinfo.cache")
                  .find("application/x-veskpreset=dev.kestrune.Kestrune.desktop;"),
              std::string::npos)
        << "the desktop database names the application for it";

    const Answer removed = dpkg({"--purge", "kestrune"});
    ASSERT_EQ(removed.status, 0) << removed.output;
    EXPECT_FALSE(fs::exists(root / "usr/bin/kestrune"));
    EXPECT_FALSE(fs::exists(root / "usr/share/mime/application/x-veskpreset.xml"));
    EXPECT_EQ(testing::contentOf(root / "usr/share/applications/mimeinfo.cache").find("x-veskpreset"),
              std::string::npos);
}

} // namespace
} // namespace kestrune
