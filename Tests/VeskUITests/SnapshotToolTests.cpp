/*
 * Checks the snapshot tool at three depths: the reading of its arguments and the fixed looks and
 * times it draws with, the rendering of screens inside the test process, and the finished program
 * started as a child process. A command line first becomes a request, which names the directory,
 * name filter, looks and language. The fixture's tests then pass small screens, or the catalogue's
 * own, either to a renderer for images in memory or to `renderSnapshots` for files in a temporary
 * folder. The fixture makes animations instant before each of its tests and switches that off
 * afterwards. The program test judges by exit status, the two output streams and the files left
 * behind.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Unix/ProcessSpawn.hpp"
#include "Support/TemporaryFolder.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/ThemeCenter.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Snapshots/SnapshotCatalog.hpp"
#include "VeskUI/Snapshots/SnapshotKeyLightClock.hpp"
#include "VeskUI/Snapshots/SnapshotLook.hpp"
#include "VeskUI/Snapshots/SnapshotRequest.hpp"
#include "VeskUI/Snapshots/SnapshotTool.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <fcntl.h>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::contentOf;
using testing::TemporaryFolder;

// Keeps the order of the looks, so comparing the result with a list of names also checks the
// order.
std::vector<std::string> lookNames(const std::vector<SnapshotLook>& looks) {
    std::vector<std::string> names;
    for (const SnapshotLook& look : looks) {
        names.push_back(look.name);
    }
    return names;
}

// What a request holds when no look is named. The order is that of `SnapshotLook::all()`, and the
// usage sentences below list the looks the same way.
const std::vector<std::string> everyLook{"system-light", "light", "dark", "neon"};

// Looks come out in the order of the built-in list, not of the arguments: `--look=neon,dark` gives
// dark, then neon. Repeated `--look` options add up, duplicates collapse and empty names are
// skipped, so `--look=,,` leaves none named and means every look. For the language the last option
// wins. A single dash does not make an option, so `-x` is taken as the directory, and a third
// plain argument is ignored.
TEST(SnapshotRequestTests, ArgumentsGiveDirectoryFilterLanguageAndLooksInTheirOwnOrder) {
    struct Case {
        std::vector<std::string> arguments;
        std::string directory;
        std::optional<std::string> filter;
        std::vector<std::string> looks;
        // The default lets the rows that name no language leave this field out.
        std::optional<AppLanguage> language = std::nullopt;
    };
    const std::vector<Case> cases{
        {{}, "snapshots", std::nullopt, everyLook},
        {{"out"}, "out", std::nullopt, everyLook},
        {{"out", "main"}, "out", "main", everyLook},
        {{"out", "main", "extra"}, "out", "main", everyLook},
        {{"--look=neon,dark"}, "snapshots", std::nullopt, {"dark", "neon"}},
        {{"--look=neon", "out", "--look=dark"}, "out", std::nullopt, {"dark", "neon"}},
        {{"--look=dark,dark"}, "snapshots", std::nullopt, {"dark"}},
        {{"--look="}, "snapshots", std::nullopt, everyLook},
        {{"--look=,,"}, "snapshots", std::nullopt, everyLook},
        {{"-x", "main"}, "-x", "main", everyLook},
        {{"out", "--language=en"}, "out", std::nullopt, everyLook, AppLanguage::english},
        {{"--language=es", "--look=dark", "--language=pt"},
         "snapshots",
         std::nullopt,
         {"dark"},
         AppLanguage::portuguese},
    };
    for (const Case& c : cases) {
        const auto request = SnapshotRequest::parse(c.arguments);
        // Must stop the test on failure, because the lines after it read the request's fields.
        ASSERT_TRUE(request) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(request->directory, c.directory);
        EXPECT_EQ(request->nameFilter, c.filter);
        EXPECT_EQ(lookNames(request->looks), c.looks) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(request->language, c.language) << ::testing::PrintToString(c.arguments);
    }
}

// An unknown option is reported ahead of a bad look or language even when it comes later:
// `--look=sepia --verbose` complains of `--verbose`. Among several looks the first unknown one is
// named, so `neon,sepia,bogus` gives sepia. Names are case-sensitive, and `--look` without its
// equals sign counts as an unknown option. Unlike an empty look list, an empty language is
// refused.
TEST(SnapshotRequestTests, RefusesOtherOptionsFirstThenUnknownLooksAndLanguages) {
    using Error = SnapshotRequest::ParseError;
    struct Case {
        std::vector<std::string> arguments;
        Error error;
    };
    const std::vector<Case> cases{
        {{"--look=Dark"}, Error::unknownLook("Dark")},
        {{"--look=neon,sepia,bogus"}, Error::unknownLook("sepia")},
        {{"out", "--verbose"}, Error::unknownOption("--verbose")},
        {{"--verbose", "out"}, Error::unknownOption("--verbose")},
        {{"--look=sepia", "--verbose"}, Error::unknownOption("--verbose")},
        {{"--look", "--other"}, Error::unknownOption("--look")},
        {{"--"}, Error::unknownOption("--")},
        {{"--language=fr"}, Error::unknownLanguage("fr")},
        {{"--language=system"}, Error::unknownLanguage("system")},
        {{"--language=EN"}, Error::unknownLanguage("EN")},
        {{"--language="}, Error::unknownLanguage("")},
        {{"--language=fr", "--verbose"}, Error::unknownOption("--verbose")},
    };
    for (const Case& c : cases) {
        const auto request = SnapshotRequest::parse(c.arguments);
        ASSERT_FALSE(request) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(request.error(), c.error) << ::testing::PrintToString(c.arguments);
    }
    // The sentences are compared word for word, so a new look, language or option has to be added
    // here too.
    EXPECT_EQ(
        Error::unknownOption("--verbose").message(),
        "unknown option --verbose; usage: vesk-snapshots [output-dir] [name-filter] [--look=name[,name…]] "
        "[--language=pt|en|es]");
    EXPECT_EQ(Error::unknownLook("sepia").message(),
              "unknown look \"sepia\"; the looks are: system-light, light, dark, neon");
    EXPECT_EQ(Error::unknownLanguage("fr").message(),
              "unknown language \"fr\"; the languages are: pt, en, es");
}

TEST(SnapshotLookTests, FourLooksOverTheBuiltInPresets) {
    const auto looks = SnapshotLook::all();
    ASSERT_EQ(looks.size(), 4u);
    // Finds a built-in preset's settings by id. A missing id is recorded as a failure, and the
    // defaults are returned only because the lambda must give a value; `ASSERT_` macros cannot be
    // used in a function that returns one.
    const auto preset = [](std::string_view id) {
        for (const AppearancePreset& preset : AppearancePreset::all()) {
            if (preset.id == id) {
                return preset.settings;
            }
        }
        ADD_FAILURE() << "no preset " << id;
        return AppearanceSettings::defaults();
    };
    EXPECT_EQ(looks[0], (SnapshotLook{"system-light", AppearanceSettings::defaults(), false}));
    EXPECT_EQ(looks[1], (SnapshotLook{"light", preset("light"), false}));
    EXPECT_EQ(looks[3], (SnapshotLook{"neon", preset("neon"), true}));
    // The dark look is checked field by field rather than against a preset: no accent, no glow and
    // the graphite keyboard.
    EXPECT_EQ(looks[2].name, "dark");
    EXPECT_EQ(looks[2].settings.mode, AppearanceMode::dark);
    EXPECT_EQ(looks[2].settings.accent, std::nullopt);
    EXPECT_FALSE(looks[2].settings.glow);
    EXPECT_EQ(looks[2].settings.keyboard, KeyboardLook::graphite());
    EXPECT_TRUE(looks[2].desktopIsDark);
}

TEST(SnapshotTimeTests, TheFixedMomentIsAMondayMorningInSaoPaulo) {
    // This count of seconds falls 47,700 seconds into a UTC day, which is 13:15; São Paulo, three
    // hours behind, reads 10:15. The 2 in the wall time below stands for Monday, and the evening
    // boundary, 7 h 45 min later, falls at 18:00.
    EXPECT_EQ(SnapshotTime::moment(), Instant(1794834900s));
    EXPECT_EQ(SnapshotTime::calendar().wallTime(SnapshotTime::moment()), (WallTime{2, 10, 15}));
    EXPECT_EQ(SnapshotTime::eveningBoundary() - SnapshotTime::moment(), 7h + 45min);
}

TEST(SnapshotTimeTests, TheKeyLightClockStandsStillAndEveryWaitLastsADay) {
    ManualExecutor mainLoop;
    SnapshotKeyLightClock clock(mainLoop, SnapshotTime::moment());
    int woken = 0;
    // The returned handle is dropped on purpose: the wait has to go on without it. The second wait
    // adds 10 rather than 1, so a cancelled wait that still fired would show in the final count as
    // 11.
    clock.sleep(500ms, [&] { ++woken; });
    const TimerHandle cancelled = clock.sleep(1s, [&] { woken += 10; });
    cancelled.cancel();
    // One millisecond short of a day nothing may have woken, though the waits asked for half a
    // second and one second. The clock's own time stays put even as the main loop's moves on.
    mainLoop.advance(24h - 1ms);
    EXPECT_EQ(woken, 0);
    EXPECT_EQ(clock.now(), SnapshotTime::moment());
    mainLoop.advance(1ms);
    EXPECT_EQ(woken, 1);
    EXPECT_EQ(clock.now(), SnapshotTime::moment());
}

// A plain screen that fills itself with a colour of the theme in force when it paints.
class ToneFill final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colorOf(Palette::accent())); }
};

class SnapshotToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
    }
    // The setting outlives the fixture object, so it is put back for whatever test runs next in
    // this process.
    void TearDown() override { Animations::setInstant(false); }

    // A 40 by 30 screen that counts each time it is built. `before` runs ahead of the widget's
    // creation and can change the context or record what is in force. It is copied into the
    // builder, which runs after this call has returned; the fixture itself is captured by pointer,
    // so the screen must not be used once the test is over.
    SnapshotScreen fill(std::string name, std::function<void(SnapshotContext&)> before = {}) {
        return {std::move(name), QSize(40, 30), [this, before](SnapshotContext& context) {
                    ++builds;
                    if (before) {
                        before(context);
                    }
                    return SnapshotView{nullptr, std::make_unique<ToneFill>()};
                }};
    }
    // Takes the path the program takes from arguments to files, but with a catalogue of the test's
    // choosing, and returns the run's exit status. The arguments must be ones that `parse`
    // accepts; refusals are tested above.
    int run(std::vector<std::string> arguments, std::vector<SnapshotScreen> catalogue) {
        const auto request = SnapshotRequest::parse(arguments);
        EXPECT_TRUE(request);
        return renderSnapshots(*request, std::move(catalogue), stdout, stderr);
    }

    // GoogleTest makes a new fixture object for each test, so every test starts with its own
    // folder and a count of zero.
    TemporaryFolder output{"kestrune-snapshots"};
    int builds = 0;
};

TEST_F(SnapshotToolTest, OnlyScreensWhoseNamesHoldTheFilterAreBuiltAndWritten) {
    ASSERT_EQ(run({output.path().string(), "alpha", "--look=dark,light"},
                  {fill("alpha-one"), fill("beta"), fill("alpha-two")}),
              0);
    // Two matching screens in two looks make four builds: a screen is built anew for each look,
    // and `beta` is never built.
    EXPECT_EQ(builds, 4);

    std::vector<std::string> written;
    for (const auto& entry : fs::recursive_directory_iterator(output.path())) {
        // The walk also yields the `dark` and `light` directories themselves, which are not
        // counted as output.
        if (entry.is_regular_file()) {
            written.push_back(fs::relative(entry.path(), output.path()).string());
        }
    }
    // Directory iteration promises no order, so the names are sorted before they are compared.
    std::ranges::sort(written);
    EXPECT_EQ(written, (std::vector<std::string>{"dark/alpha-one.png", "dark/alpha-two.png",
                                                 "light/alpha-one.png", "light/alpha-two.png"}));
    const QImage image(QString::fromStdString((output / "dark/alpha-one.png").string()));
    EXPECT_EQ(image.size(), QSize(80, 60));
}

TEST_F(SnapshotToolTest, ScreensAreBuiltInTheLanguageAskedForAndTheProcessKeepsItsOwn) {
    const AppLanguage own = L10n::language();
    // The process can already be in at most one of these languages, so at least two of the runs
    // really switch, which gives the check that its own language returns something to catch.
    for (const AppLanguage asked : {AppLanguage::english, AppLanguage::spanish, AppLanguage::portuguese}) {
        std::vector<AppLanguage> seen;
        const auto record = [&](SnapshotContext&) { seen.push_back(L10n::language()); };
        ASSERT_EQ(
            run({output.path().string(), fmt::format("--language={}", rawValue(asked)), "--look=dark,light"},
                {fill("one", record), fill("two", record)}),
            0);
        // Two screens in two looks are four builds, and each must have seen the language asked
        // for.
        EXPECT_EQ(seen, std::vector<AppLanguage>(4, asked));
        EXPECT_EQ(L10n::language(), own);
    }
}

TEST_F(SnapshotToolTest, AScreensProfileAccentDoesNotColourTheNext) {
    const auto accented = fill(
        "accented", [](SnapshotContext& context) { context.theme.setProfileAccent(RGBColor(0xFF0000)); });
    const SnapshotLook& look = SnapshotLook::all()[1];
    // One renderer draws all three, since the accent could only leak through something kept from
    // one render to the next.
    SnapshotRenderer renderer;
    const QImage alone = renderer.render(fill("plain"), look);
    const QImage red = renderer.render(accented, look);
    const QImage after = renderer.render(fill("plain"), look);
    // Shows that the red accent did reach the image; without this, the equality below would also
    // hold if the accent had no effect at all.
    EXPECT_NE(red.pixel(5, 5), alone.pixel(5, 5));
    EXPECT_EQ(after, alone);
}

// Paints the window colour of the colour group it is drawn in.
class GroupFill final : public QWidget {
public:
    // Gives the active and inactive groups different window colours, so that a single pixel tells
    // which group was in force at painting.
    GroupFill() {
        QPalette colours = palette();
        colours.setColor(QPalette::Active, QPalette::Window, Qt::red);
        colours.setColor(QPalette::Inactive, QPalette::Window, Qt::blue);
        setPalette(colours);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), palette().window()); }
};

TEST_F(SnapshotToolTest, ScreensOfTheKeyWindowDrawInTheActiveColours) {
    SnapshotScreen screen{"key", QSize(10, 10), [](SnapshotContext&) {
                              return SnapshotView{nullptr, std::make_unique<GroupFill>()};
                          }};
    SnapshotRenderer renderer;
    const SnapshotLook& look = SnapshotLook::all()[0];
    // Taken before the flag is set, so it shows the default: a screen outside the key window draws
    // in the inactive colours, here blue.
    const QRgb plain = renderer.render(screen, look).pixel(1, 1);
    screen.inKeyWindow = true;
    EXPECT_EQ(renderer.render(screen, look).pixel(1, 1), QColor(Qt::red).rgb());
    EXPECT_EQ(plain, QColor(Qt::blue).rgb());
}

TEST_F(SnapshotToolTest, TheCataloguesScreensRenderInEveryLookAtTwiceTheirSize) {
    const std::vector<SnapshotScreen> screens = SnapshotCatalog::screens();
    const auto strip = std::ranges::find(screens, "menubar-icon-states", &SnapshotScreen::name);
    // Ends the test if the strip is gone, as the iterator is dereferenced from here on.
    ASSERT_NE(strip, screens.end());
    EXPECT_EQ(strip->size, QSize(560, 64));

    SnapshotRenderer renderer;
    std::vector<QImage> images;
    for (const SnapshotLook& look : SnapshotLook::all()) {
        images.push_back(renderer.render(*strip, look));
        EXPECT_EQ(images.back().size(), QSize(1120, 128)) << look.name;
    }
    // The backdrop follows the look: system-light and dark differ at a corner.
    EXPECT_NE(images[0].pixel(2, 2), images[2].pixel(2, 2));
}

// The runs differ only in their output folder, so anything that changes from run to run, such as
// the real time or a random id reaching the picture, would break the comparison of bytes.
TEST_F(SnapshotToolTest, TwoRunsWriteTheSameBytes) {
    const std::vector<std::string> first{(output / "first").string(), "menubar", "--look=neon,system-light"};
    const std::vector<std::string> second{(output / "second").string(), "menubar",
                                          "--look=neon,system-light"};
    ASSERT_EQ(run(first, SnapshotCatalog::screens()), 0);
    ASSERT_EQ(run(second, SnapshotCatalog::screens()), 0);
    for (const char* file : {"neon/menubar-icon-states.png", "system-light/menubar-icon-states.png"}) {
        const std::string bytes = contentOf(output / "first" / file);
        // Two empty contents would compare equal, so each file must first be shown to hold
        // something.
        EXPECT_FALSE(bytes.empty()) << file;
        EXPECT_EQ(bytes, contentOf(output / "second" / file)) << file;
    }
}

TEST_F(SnapshotToolTest, ADirectoryThatCannotBeMadeFailsTheRun) {
    const fs::path blocked = output / "file";
    // The temporary stream closes at the end of this statement, so a regular file already stands
    // where the run needs a directory. The run then ends with status 1, not the 2 of a bad command
    // line.
    std::ofstream(blocked) << "in the way";
    EXPECT_EQ(run({blocked.string(), "alpha"}, {fill("alpha")}), 1);
}

// The tool itself, as `make snapshots` runs it.
struct ToolRun {
    // Stays at -1 when the tool could not be started, which matches none of the statuses expected
    // below.
    int status = -1;
    std::string output;
    std::string error;
};

// Runs the program to its end and collects both streams. They go to files rather than pipes, so
// the child cannot block on a full pipe while this process waits for it. Each call overwrites the
// two files, so one folder serves several runs, one after the other.
ToolRun runTool(const TemporaryFolder& folder, std::vector<std::string> arguments) {
    const fs::path out = folder / "stdout";
    const fs::path error = folder / "stderr";
    const int outFile = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int errorFile = ::open(error.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // By convention the first argument is the program's own path; the caller passes only those
    // that follow it.
    arguments.insert(arguments.begin(), KESTRUNE_SNAPSHOT_TOOL);
    const auto child = spawnProcess({.path = KESTRUNE_SNAPSHOT_TOOL,
                                     .arguments = arguments,
                                     .standardOutput = outFile,
                                     .standardError = errorFile});
    ::close(outFile);
    ::close(errorFile);
    if (!child) {
        ADD_FAILURE() << "could not start the tool: errno " << child.error();
        return {};
    }
    // The files are read only after the exit, when everything the tool wrote is in them.
    const int status = waitForExit(*child);
    return {status, contentOf(out), contentOf(error)};
}

TEST(SnapshotToolProgramTests, RefusesABadCommandLineWithItsSentenceAndRendersAGoodOne) {
    TemporaryFolder folder{"kestrune-snapshot-tool"};
    const ToolRun option = runTool(folder, {"--scale=3"});
    EXPECT_EQ(option.status, 2);
    EXPECT_EQ(option.error, "vesk-snapshots: unknown option --scale=3; usage: vesk-snapshots [output-dir] "
                            "[name-filter] [--look=name[,name…]] [--language=pt|en|es]\n");
    const ToolRun look = runTool(folder, {"--look=sepia"});
    EXPECT_EQ(look.status, 2);
    EXPECT_EQ(look.error,
              "vesk-snapshots: unknown look \"sepia\"; the looks are: system-light, light, dark, neon\n");

    const ToolRun good = runTool(folder, {(folder / "out").string(), "menubar-icon", "--look=dark"});
    EXPECT_EQ(good.status, 0) << good.error;
    // One screen in one look makes one image. The filter `menubar-icon` must therefore match a
    // single screen of the catalogue; another one with that text in its name would change both
    // numbers.
    EXPECT_EQ(good.output, fmt::format("1 images of 1 screens in {}\n", (folder / "out").string()));
    const QImage image(QString::fromStdString((folder / "out/dark/menubar-icon-states.png").string()));
    EXPECT_EQ(image.size(), QSize(1120, 128));
    // A look that was not asked for leaves no directory behind.
    EXPECT_FALSE(fs::exists(folder / "out/light"));
}

} // namespace
} // namespace kestrune
