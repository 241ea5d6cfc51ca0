/*
 * Checks the preset gallery on two levels: the functions that turn presets, queries and notices
 * into text, chips and colours, and the live PresetsArea widget driven by simulated clicks and
 * keys. The first level mostly runs on scripted app services, so app names and icon paths come
 * from the fixture. The second runs on the store of AppStoreTest: a test acts on a widget and
 * reads the store's query, selection, notice or review, or sets the store and reads the widgets.
 * Both fixtures hold a Portuguese language scope, and a test that opens an inner scope reads its
 * texts in that language until the scope ends.
 */
#include "Support/TemporaryFolder.hpp"
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetCategory.hpp"
#include "VeskRules/Presets/PresetFacets.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/SearchField.hpp"
#include "VeskUI/Design/Views/SegmentedControl.hpp"
#include "VeskUI/Presets/PresetGalleryPresentation.hpp"
#include "VeskUI/Presets/Views/PresetFilterBar.hpp"
#include "VeskUI/Presets/Views/PresetGallery.hpp"
#include "VeskUI/Presets/Views/PresetMarkView.hpp"
#include "VeskUI/Presets/Views/PresetNoticeBar.hpp"
#include "VeskUI/Presets/Views/PresetsArea.hpp"
#include "VeskUI/Snapshots/PresetSnapshots.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace kestrune {
namespace {

// The name here is what a preset's reference says. It differs from the installed name "Slack
// Desktop" below, so a test can tell which of the two was used.
const AppReference slack{"com.tinyspeck.slackmacgap", "Slack"};
const AppReference figma{"com.figma.Desktop", "Figma"};
const AppReference notes{"com.apple.Notes", "Notas"};
const AppReference reader{"org.example.Reader", "Leitor"};

// The category defaults to work, so the rows that expect a category's title as the subtitle pass
// one of their own.
PresetDocument galleryPreset(std::string id, std::string name, std::vector<AppReference> apps,
                             PresetCategory category = PresetCategory::work) {
    return PresetSnapshots::document(std::move(id), std::move(name), category, std::move(apps));
}

// Slack and Notes are installed, under names of their own.
struct GalleryServices : ScriptedAppServices {
    explicit GalleryServices(Executor& mainLoop)
        : ScriptedAppServices(mainLoop) {
        // Figma and Reader are left out on purpose: presets that refer to them take the path for
        // apps that are not installed.
        apps = {{slack.bundleID, "Slack Desktop"}, {notes.bundleID, "Notas"}};
    }
};

// Members are built in declaration order and destroyed in reverse, so the language scope and the
// executor exist before the services and outlast them.
class PresetPresentationTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the Portuguese scope is already in force when
    // the strings are set up.
    PresetPresentationTest() { UIStrings::bootstrap(); }

    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
    // Must stay declared before services, whose initialiser takes a reference to it.
    ManualExecutor mainLoop;
    GalleryServices services{mainLoop};
};

// The text lists the resolved app names, drops repeats, shows at most two and adds the number of
// the others: four apps give two names and "+2".
TEST_F(PresetPresentationTest, TheProductTextNamesTheServiceOrTheAppsOnce) {
    struct Case {
        const char* what;
        PresetDocument document;
        PresetOrigin origin;
        const char* productText;
    };
    // An installed app goes by its installed name, not the one in the reference. For an app that
    // is not installed the origin decides: a factory preset is trusted for the reference's name,
    // "Leitor", while a preset of the user's own shows the bundle ID. Repeats are found after
    // names are resolved, so two different bundle IDs that both read "Slack Desktop" count as one.
    const Case cases[] = {
        {"a service with one app", galleryPreset("quadro", "Quadro", {figma}), PresetOrigin::factory,
         "Figma"},
        {"a service's preset naming two apps", galleryPreset("figma", "Quadro", {figma, slack}),
         PresetOrigin::factory, "Figma, Slack Desktop"},
        {"an app not installed, built-in", galleryPreset("ler", "Ler", {reader}), PresetOrigin::factory,
         "Leitor"},
        {"an app not installed, own", galleryPreset("ler", "Ler", {reader}), PresetOrigin::mine,
         "org.example.Reader"},
        {"names that coincide count once",
         galleryPreset("dup", "Dup", {slack, {"org.example.Other", "Slack Desktop"}}), PresetOrigin::factory,
         "Slack Desktop"},
        {"more than two names",
         galleryPreset("muitos", "Muitos", {slack, notes, reader, {"org.example.Four", "Quatro"}}),
         PresetOrigin::factory, "Slack Desktop, Notas +2"},
        {"three names", galleryPreset("tres", "Três", {slack, notes, reader}), PresetOrigin::factory,
         "Slack Desktop, Notas +1"},
        {"no app", galleryPreset("livre", "Livre", {}), PresetOrigin::factory, "Qualquer app"},
    };
    for (const Case& test : cases) {
        const PresetEntry entry{test.document, test.origin};
        // EXPECT lets the loop go on after a failure, so the row's description is needed to tell
        // which case failed.
        EXPECT_EQ(PresetCardSubtitle::productText(entry, services), test.productText) << test.what;
    }
}

// A built-in preset named after its one app names the app as it names itself, in the language in
// force; an app of another name keeps it.
TEST_F(PresetPresentationTest, AnAppNamedAsItsPresetReadsInTheLanguageInForce) {
    // Not installed, so its name comes from the preset. It equals the preset's own name, and that
    // is what makes it follow the translations; "Leitor" differs and stays the same in all three
    // languages.
    const AppReference calendar{"org.example.Calendar", "Calendário"};
    PresetDocument document = galleryPreset("calendario", "Calendário", {calendar, reader});
    // Portuguese needs no entry, because the document's own name is already the Portuguese one.
    document.translations["en"] = {.name = "Calendar", .description = "", .keyLabels = {}};
    document.translations["es"] = {.name = "Calendario", .description = "", .keyLabels = {}};
    const PresetEntry entry{document, PresetOrigin::factory};
    for (const auto& [language, productText, toolNames] :
         {std::tuple{AppLanguage::portuguese, "Calendário, Leitor",
                     std::vector<std::string>{"Calendário", "Leitor"}},
          std::tuple{AppLanguage::english, "Calendar, Leitor",
                     std::vector<std::string>{"Calendar", "Leitor"}},
          std::tuple{AppLanguage::spanish, "Calendario, Leitor",
                     std::vector<std::string>{"Calendario", "Leitor"}}}) {
        // Overrides the fixture's Portuguese scope for this round of the loop only.
        const L10n::LanguageScope scope(language, {});
        EXPECT_EQ(PresetCardSubtitle::productText(entry, services), productText);
        std::vector<std::string> names;
        // tools() takes nothing but the document, so it has to find the language from the scope in
        // force, as productText does.
        for (const PresetTool& tool : tools(document)) {
            names.push_back(tool.name);
        }
        EXPECT_EQ(names, toolNames);
    }
}

// The subtitle is normally the product text. When the preset's name already begins with that text,
// repeating it would tell the reader nothing new, so the category or the note about Linux takes
// its place.
TEST_F(PresetPresentationTest, ANameThatBeginsWithTheProductTextShowsTheCategoryInstead) {
    struct Case {
        const char* what;
        PresetDocument document;
        std::string subtitle;
    };
    // "fígma rápido" begins with "Figma" once case and accents are ignored, so the category shows.
    // The Linux note stands alone when the name already gives the app ("Notas") and follows the
    // product text otherwise ("Keynote · ..."). It does not depend on the installed list: Notes is
    // installed in these services and still gets it. A second app that Linux does not lack is
    // enough to drop the note.
    const Case cases[] = {
        {"named after its service", galleryPreset("figma", "Figma", {}, PresetCategory::design),
         title(PresetCategory::design)},
        {"case and accents ignored", galleryPreset("figma", "fígma rápido", {}, PresetCategory::design),
         title(PresetCategory::design)},
        {"named after a service whose desktop app Linux lacks",
         galleryPreset("quadro", "Figma", {figma}, PresetCategory::design), "Não existe no Linux"},
        {"named for any app", galleryPreset("livre", "Qualquer app serve", {}, PresetCategory::media),
         title(PresetCategory::media)},
        {"another name", galleryPreset("ler", "Leitura calma", {reader}), "Leitor"},
        {"named after an app that Linux lacks", galleryPreset("n", "Notas", {notes}), "Não existe no Linux"},
        {"for an app that Linux lacks",
         galleryPreset("r", "Revisão", {{"com.apple.iWork.Keynote", "Keynote"}}),
         "Keynote · Não existe no Linux"},
        {"for one app of two that Linux has", galleryPreset("d", "Dois", {notes, reader}), "Notas, Leitor"},
    };
    for (const Case& test : cases) {
        const PresetEntry entry{test.document, PresetOrigin::factory};
        EXPECT_EQ(PresetCardContent::of(entry, services).subtitle, test.subtitle) << test.what;
    }
}

TEST_F(PresetPresentationTest, TheCardTagsItsKindAndNamesUpToThreeKeys) {
    PresetDocument none = galleryPreset("nada", "Nada", {});
    PresetDocument three = galleryPreset("tres", "Três", {});
    // The keys are assigned as knob, Del, F1, while the card is expected to read F1, Del, Knob:
    // chips follow an order of their own, not the order of assignment.
    for (const KeyControl control : {KeyControl::knobPress, KeyControl::forwardDelete, KeyControl::f1}) {
        three.keys[control] = Action::builtin(BuiltinAction::undo);
    }
    // A copy of the preset with three keys, so the one key added next is what crosses the limit
    // and turns the names into a count.
    PresetDocument four = three;
    four.keys[KeyControl::f2] = Action::builtin(BuiltinAction::redo);
    // Has a key colour and no action, which is what separates the tag for lights from the one for
    // shortcuts.
    PresetDocument lights = galleryPreset("luz", "Luz", {});
    lights.keyColors[KeyControl::f1] = KeyColor::white;

    // Builds the content anew at every call, so the last check reads in English although the
    // preset was made under the Portuguese scope.
    const auto card = [&](const PresetDocument& document) {
        return PresetCardContent::of({document, PresetOrigin::factory}, services);
    };
    EXPECT_EQ(card(none).keyChips, std::vector<std::string>{});
    EXPECT_EQ(card(none).kindTag, "");
    EXPECT_EQ(card(three).keyChips, (std::vector<std::string>{"F1", "Del", "Knob"}));
    EXPECT_EQ(card(three).kindTag, "ATALHOS");
    EXPECT_EQ(card(four).keyChips, std::vector<std::string>{"4 teclas"});
    EXPECT_EQ(card(lights).kindTag, "LUZES");
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ(card(four).keyChips, std::vector<std::string>{"4 keys"});
}

// resolve() does not choose between the marks. It fills in whichever of icon, logo and letters it
// finds, and the choice is left to the drawing, which may still find the icon unreadable.
TEST_F(PresetPresentationTest, TheMarkWantsTheAppsIconThenTheServicesLogoThenTheMonogram) {
    services.appIcons[slack.bundleID] = "/icons/slack.png";
    // Figma has an icon here without being in the list of installed apps, so the icon lookup must
    // not depend on that list.
    services.appIcons[figma.bundleID] = "/icons/figma.png";
    const auto mark = [&](const PresetDocument& document) {
        return PresetMarkContent::resolve(document, services);
    };

    // The letters are the initials of the preset's name, not the app's: "Conversas" gives C and
    // "Quadro novo" gives QN. They are filled in even when an icon is present.
    EXPECT_EQ(mark(galleryPreset("c", "Conversas", {slack})),
              (PresetMarkContent{IconImage{"/icons/slack.png"}, std::nullopt, "C"}));
    EXPECT_EQ(mark(galleryPreset("q", "Quadro novo", {figma})),
              (PresetMarkContent{IconImage{"/icons/figma.png"}, PresetService::figma, "QN"}));
    // Three references to one app are a one-app preset; two apps never give an icon.
    EXPECT_EQ(mark(galleryPreset("s", "Só Slack", {slack, slack, slack})).icon,
              IconImage{"/icons/slack.png"});
    // Slack still has an icon path here, so taking the first icon found among the apps would fail
    // this check.
    EXPECT_EQ(mark(galleryPreset("d", "Dois apps", {slack, notes})),
              (PresetMarkContent{std::nullopt, std::nullopt, "DA"}));
    // A service without a logo draws its letters.
    EXPECT_EQ(mark(galleryPreset("chatgpt", "ChatGPT", {})),
              (PresetMarkContent{std::nullopt, std::nullopt, "C"}));
    EXPECT_EQ(mark(galleryPreset("notion", "Notion", {})),
              (PresetMarkContent{std::nullopt, PresetService::notion, "N"}));
}

// The first line says what happened and to which name. Further lines appear only when there is
// something to add, so zero skipped schemes or zero omitted keys add none.
TEST_F(PresetPresentationTest, TheNoticeSaysWhatHappenedInOneToThreeLines) {
    struct Case {
        const char* what;
        PresetNotice notice;
        std::vector<std::string> lines;
    };
    // The full case has two schemes added and three skipped, which gives the heading, one line
    // joining "Azul, Verde" and one line with the count 3.
    const Case cases[] = {
        {"added, schemes only",
         PresetNotice::added({.name = "Luzes", .hasProfile = false}),
         {"Adicionado: Luzes"}},
        {"added with schemes, some left out",
         PresetNotice::added(
             {.name = "Noite", .hasProfile = true, .schemes = {"Azul", "Verde"}, .skippedSchemes = 3}),
         {"Adicionado: Noite", "Esquemas de cores: Azul, Verde",
          "3 esquemas ficaram de fora: a lista está cheia"}},
        {"kept", PresetNotice::kept("Meu"), {"Guardado entre os meus: Meu"}},
        {"saved whole", PresetNotice::saved("Perfil", 0), {"Salvo: Perfil"}},
        {"saved with one key left out",
         PresetNotice::saved("Perfil", 1),
         {"Salvo: Perfil", "1 teclas ficaram de fora (rotinas e pastas)"}},
        {"exported", PresetNotice::exported("Meu"), {"Exportado: Meu"}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(PresetNoticeText::lines(test.notice), test.lines) << test.what;
    }
    // The same notice reads in English now: a notice holds facts, and its text is made when
    // lines() is called.
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ(PresetNoticeText::lines(PresetNotice::kept("Meu")),
              std::vector<std::string>{"Kept among mine: Meu"});
}

// Makes tools that are already in descending order of count: the first has 29 presets and the
// twentieth has 10. The subtraction is unsigned, so count must not go above 30 or the numbers
// would wrap round.
std::vector<PresetToolCount> galleryTools(std::size_t count) {
    std::vector<PresetToolCount> tools;
    for (std::size_t index = 1; index <= count; ++index) {
        tools.push_back({{"app:tool" + std::to_string(index), "Tool " + std::to_string(index)}, 30 - index});
    }
    return tools;
}

std::vector<std::string> shownToolNames(const PresetToolChipRow& row) {
    std::vector<std::string> names;
    for (const PresetTool& tool : row.shown) {
        // Cuts the five characters of "Tool " so that only the number is left to compare. A name
        // shorter than that would make substr throw.
        names.push_back(tool.name.substr(5));
    }
    return names;
}

// Both ends are included: numbered(1, 12) gives twelve names.
std::vector<std::string> numbered(int from, int to) {
    std::vector<std::string> names;
    for (int index = from; index <= to; ++index) {
        names.push_back(std::to_string(index));
    }
    return names;
}

// The arguments of make() are the tools, the selected tool's ID and whether the row is unfolded.
// The command exists only when folding has an effect, so twelve tools give none and thirteen give
// one in either state.
TEST(PresetToolChipRowTests, TheRowFoldsAfterTwelveToolsAndKeepsTheSelectedOne) {
    const std::vector<PresetToolCount> twelve = galleryTools(12);
    const std::vector<PresetToolCount> thirteen = galleryTools(13);
    const std::vector<PresetToolCount> twenty = galleryTools(20);

    EXPECT_EQ(shownToolNames(PresetToolChipRow::make(twelve, std::nullopt, false)), numbered(1, 12));
    EXPECT_EQ(PresetToolChipRow::make(twelve, std::nullopt, false).command, std::nullopt);
    EXPECT_EQ(shownToolNames(PresetToolChipRow::make(thirteen, std::nullopt, false)), numbered(1, 12));
    EXPECT_EQ(PresetToolChipRow::make(thirteen, std::nullopt, false).command, "Mostrar mais");
    EXPECT_EQ(shownToolNames(PresetToolChipRow::make(thirteen, std::nullopt, true)), numbered(1, 13));
    EXPECT_EQ(PresetToolChipRow::make(thirteen, std::nullopt, true).command, "Mostrar menos");

    // The selected tool is added after the twelve instead of replacing one of them, so a folded
    // row can hold thirteen. Without it the active filter would be out of sight.
    std::vector<std::string> withSeventeenth = numbered(1, 12);
    withSeventeenth.push_back("17");
    EXPECT_EQ(shownToolNames(PresetToolChipRow::make(twenty, "app:tool17", false)), withSeventeenth);
    // One already among the first twelve is not repeated.
    EXPECT_EQ(shownToolNames(PresetToolChipRow::make(twenty, "app:tool3", false)), numbered(1, 12));
    // Once unfolded, the selected tool stays in its own place and is not added a second time.
    EXPECT_EQ(shownToolNames(PresetToolChipRow::make(twenty, "app:tool17", true)), numbered(1, 20));
}

// The first flag that is set decides. The calls leave the later flags on as well, so each result
// shows that on wins over quiet, and quiet over the hover fill.
TEST(PresetColourTests, ChipsAndCardsTakeTheColoursOfTheirFirstState) {
    const ResolvedTheme& theme = ResolvedTheme::fallback();
    const PresetChipColours on = PresetChipColours::of(true, true, true, theme);
    EXPECT_EQ(on.text, theme.text.primary);
    // Alphas that come from a multiplication are compared with a tolerance for rounding; colours
    // copied straight from the theme are compared exactly.
    EXPECT_DOUBLE_EQ(on.background.alpha, theme.accent.accent.alpha * 0.24);
    EXPECT_DOUBLE_EQ(on.border.alpha, theme.accent.bright.alpha * 0.45);
    EXPECT_EQ(PresetChipColours::of(false, true, true, theme),
              (PresetChipColours{theme.accent.bright, clearTone, clearTone}));
    EXPECT_EQ(PresetChipColours::of(false, false, true, theme),
              (PresetChipColours{theme.text.secondary, theme.overlays.fillHover, theme.overlays.hairline}));
    EXPECT_EQ(PresetChipColours::of(false, false, false, theme).background, theme.overlays.fill);

    EXPECT_EQ(PresetCardColours::of(true, theme).background, theme.overlays.fillHover);
    EXPECT_DOUBLE_EQ(PresetCardColours::of(true, theme).border.alpha, theme.accent.bright.alpha * 0.5);
    EXPECT_EQ(PresetCardColours::of(false, theme).border, theme.overlays.stroke);
    EXPECT_DOUBLE_EQ(PresetCardColours::of(false, theme).background.alpha,
                     theme.surfaces.surface.alpha * theme.overlays.cardFill);
}

// The first empty state tells users that they have no presets of their own, which would mislead
// them if a filter were hiding some.
TEST(PresetGalleryStateTests, OnlyAnUnfilteredOwnGalleryIsTheFirstEmptyState) {
    struct Case {
        const char* what;
        PresetQuery query;
        bool noOwnPresetsYet;
    };
    // The app asked for in bundleID does not count as a filter, unlike toolID. A query with no
    // origin is not about the user's own presets, so it gives false too.
    const Case cases[] = {
        {"own, nothing else", {.origin = PresetOrigin::mine}, true},
        {"own, an app asked for", {.bundleID = "org.example.App", .origin = PresetOrigin::mine}, true},
        {"own, searched", {.text = "a", .origin = PresetOrigin::mine}, false},
        {"own, a kind", {.origin = PresetOrigin::mine, .contentKind = PresetContentKind::knob}, false},
        {"own, a tool", {.origin = PresetOrigin::mine, .toolID = "app:x"}, false},
        {"own, a context", {.origin = PresetOrigin::mine, .context = PresetContext::games}, false},
        {"own, a category", {.category = PresetCategory::media, .origin = PresetOrigin::mine}, false},
        {"built-in", {.origin = PresetOrigin::factory}, false},
        {"no origin", {}, false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(PresetGalleryState::hasNoOwnPresetsYet(test.query), test.noOwnPresetsYet) << test.what;
    }
    // Clearing drops the text and the tool but keeps the origin, so the user stays on the same
    // side of the switch. A query without an origin falls back to the factory presets.
    EXPECT_EQ(
        PresetGalleryState::clearedFilters({.text = "x", .origin = PresetOrigin::mine, .toolID = "app:x"}),
        (PresetQuery{.origin = PresetOrigin::mine}));
    EXPECT_EQ(PresetGalleryState::clearedFilters({.text = "x"}),
              (PresetQuery{.origin = PresetOrigin::factory}));
    // Takes the number shown, then the total. Equal numbers give no count, as nothing was left
    // out; zero shown of three is still a count and must not be mistaken for none.
    EXPECT_EQ(PresetGalleryState::resultCount(166, 166), std::nullopt);
    EXPECT_EQ(PresetGalleryState::resultCount(17, 166), 17U);
    EXPECT_EQ(PresetGalleryState::resultCount(0, 3), 0U);
    // Only 1 takes the singular; 0 takes the plural. The word is the same in the three languages,
    // so the expected texts coincide.
    for (const auto& [language, one, many] : {std::tuple{AppLanguage::portuguese, "1 preset", "17 presets"},
                                              std::tuple{AppLanguage::english, "1 preset", "17 presets"},
                                              std::tuple{AppLanguage::spanish, "1 preset", "17 presets"}}) {
        const L10n::LanguageScope scope(language, {});
        EXPECT_EQ(PresetGalleryState::resultCountText(1), one);
        EXPECT_EQ(PresetGalleryState::resultCountText(17), many);
        EXPECT_EQ(PresetGalleryState::resultCountText(0), "0 presets");
    }
}

// The marks' drawing, with a real icon file and the logos the program ships.
TEST_F(PresetPresentationTest, AnIconThatCannotBeReadGivesTheLogoAndThenTheLetters) {
    testing::TemporaryFolder folder;
    QImage icon(64, 64, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    // ASSERT, because without the file the icon case would fall back to the logo and fail for a
    // reason that has nothing to do with the drawing.
    ASSERT_TRUE(icon.save(QString::fromStdString((folder / "figma.png").string())));
    const PresetMarkContent withIcon{IconImage{folder / "figma.png"}, PresetService::figma, "F"};
    EXPECT_EQ(presetMarkDrawing(withIcon, 30, 2), PresetMarkDrawing::icon);
    // This file is never written, so the icon is present in the content but cannot be loaded. The
    // logo has to take over at this point, which resolve() could not know.
    const PresetMarkContent unreadable{IconImage{folder / "missing.png"}, PresetService::figma, "F"};
    EXPECT_EQ(presetMarkDrawing(unreadable, 30, 2), PresetMarkDrawing::logo);
    // A service alone is not enough: this one has no logo to draw, so it ends at the letters, like
    // content with no service at all.
    EXPECT_EQ(presetMarkDrawing({std::nullopt, PresetService::granola, "G"}, 30, 2),
              PresetMarkDrawing::monogram);
    EXPECT_EQ(presetMarkDrawing({std::nullopt, std::nullopt, "G"}, 30, 2), PresetMarkDrawing::monogram);

    // The tile is drawn: the icon fills the square.
    QImage picture(30, 30, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before it is painted on.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paintPresetMark(painter, QRectF(0, 0, 30, 30), withIcon);
    // Finishes the painting before the pixels are read.
    painter.end();
    // The source is solid red, so scaling it from 64 to 30 pixels leaves the centre exactly red.
    EXPECT_EQ(picture.pixelColor(15, 15), QColor(Qt::red));
}

// The tests share the store of AppStoreTest and a counter of how often the area asked for the
// keyboard. The area keeps a callback that captures the fixture, so it must not outlive the test;
// holding it in a local unique_ptr sees to that.
class PresetsAreaTest : public AppStoreTest {
protected:
    PresetsAreaTest() { UIStrings::bootstrap(); }

    std::unique_ptr<PresetsArea> makeArea(PresetsAreaHosts hosts = {}) {
        auto area = std::make_unique<PresetsArea>(presets(), [this] { ++keyboardShown; }, std::move(hosts));
        area->resize(1000, 760);
        // Shown for real, because isVisible() is false for a child whose window is not shown, and
        // several tests rely on it.
        area->show();
        return area;
    }

    PresetsStore& presets() { return store->presets(); }

    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
    int keyboardShown = 0;
};

// Segment 0 is the built-in presets and segment 1 the user's own. The accessible name also carries
// the number of presets, and at() throws if the index is out of range.
QString segmentTitle(const SegmentedControl& control, std::size_t index) {
    return control.segments().at(index)->accessibleName();
}

TEST_F(PresetsAreaTest, SearchNarrowsAtEveryKeystrokeAndTheCountComesOnlyWhenSomethingIsLeftOut) {
    const std::unique_ptr<PresetsArea> area = makeArea();
    PresetsToolbar& toolbar = *area->toolbar();
    const std::size_t builtIn = presets().total(PresetOrigin::factory);
    // Guards the premise of the test: the library must be big enough for a search to leave
    // something out.
    ASSERT_GT(builtIn, 12U);
    EXPECT_EQ(area->gallery()->cards().cards().size(), builtIn);
    EXPECT_FALSE(toolbar.resultCount()->isVisible());
    // Kept to show later that a search does not change the numbers on the switch.
    const QString factoryTitle = segmentTitle(*toolbar.originSwitch(), 0);
    EXPECT_TRUE(factoryTitle.endsWith(QString::number(builtIn))) << factoryTitle.toStdString();

    int queries = 0;
    // The count must be exactly three for three keystrokes, so observing must not report the query
    // already in force, and typing must not be delayed or merged.
    const Subscription counting = presets().observeQuery([&](const PresetQuery&) { ++queries; });
    QTest::keyClicks(toolbar.search()->editor(), "goo");
    EXPECT_EQ(queries, 3);
    EXPECT_EQ(presets().query().text, "goo");
    // Taken from the store rather than written as a number, so the test goes on working when the
    // built-in library grows.
    const std::size_t shown = presets().entries().size();
    EXPECT_LT(shown, builtIn);
    EXPECT_EQ(area->gallery()->cards().cards().size(), shown);
    EXPECT_TRUE(toolbar.resultCount()->isVisible());
    // Expects the plural, so the search text must match more or fewer than exactly one preset.
    EXPECT_EQ(toolbar.resultCount()->text(), QString("%1 presets").arg(shown));
    // The numbers of the switch stay what the whole library holds.
    EXPECT_EQ(segmentTitle(*area->toolbar()->originSwitch(), 0), factoryTitle);
}

// Escape leaves the gallery the way a preset's page is left: a typed search first, then the gallery.
TEST_F(PresetsAreaTest, EscapeClearsTheSearchThenGoesBackToTheKeyboard) {
    const std::unique_ptr<PresetsArea> area = makeArea();
    area->activateWindow();
    // A widget gets keyboard focus only in an active window, so the test waits for activation
    // before setting it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(area.get()));
    QLineEdit* search = area->toolbar()->search()->editor();
    search->setFocus();
    QTest::keyClicks(search, "goo");
    QTest::keyClick(search, Qt::Key_Escape);
    EXPECT_EQ(presets().query().text, "");
    // The first Escape is used up by clearing the text and must not reach the area as well.
    EXPECT_EQ(keyboardShown, 0);
    QTest::keyClick(search, Qt::Key_Escape);
    EXPECT_EQ(keyboardShown, 1);
}

TEST_F(PresetsAreaTest, TheOwnEmptyStateTurnsIntoNoResultsAndClearingKeepsTheOrigin) {
    const std::unique_ptr<PresetsArea> area = makeArea();
    area->toolbar()->originSwitch()->segments().at(1)->click();
    EXPECT_EQ(presets().query().origin, PresetOrigin::mine);
    // emptyState() is null while cards are shown, and it is asked for again after every change
    // because typing replaces one state with another.
    ASSERT_NE(area->emptyState(), nullptr);
    EXPECT_EQ(area->emptyState()->title()->text(), "Você ainda não tem presets seus");
    // With no filter set there would be nothing to clear.
    EXPECT_EQ(area->emptyState()->clearButton(), nullptr);

    QTest::keyClicks(area->toolbar()->search()->editor(), "x");
    ASSERT_NE(area->emptyState(), nullptr);
    EXPECT_EQ(area->emptyState()->title()->text(), "Nenhum preset encontrado");
    ASSERT_NE(area->emptyState()->clearButton(), nullptr);
    EXPECT_EQ(area->emptyState()->clearButton()->accessibleName(), "Limpar filtros");
    area->emptyState()->clearButton()->click();
    // Compares the whole query, so a facet left behind would fail here as well as the text.
    EXPECT_EQ(presets().query(), (PresetQuery{.origin = PresetOrigin::mine}));
    // The field has to follow the store; otherwise it would still show "x" over an unfiltered
    // gallery.
    EXPECT_EQ(area->toolbar()->search()->editor()->text(), "");
}

TEST_F(PresetsAreaTest, FilterChipsToggleTheirFacetAndSayWhetherTheyAreOn) {
    const std::unique_ptr<PresetsArea> area = makeArea();
    PresetFilterBar& bar = *area->filterBar();
    // Searches the row again at every call, because a click redraws the chips and a pointer kept
    // from before may no longer be the chip on show. Gives null when no chip has the title.
    const auto chipTitled = [&](std::string_view row, const QString& title) -> PresetChip* {
        for (PresetChip* chip : bar.chips(row)) {
            if (chip->text() == title) {
                return chip;
            }
        }
        return nullptr;
    };
    ASSERT_NE(chipTitled("Tipo", "Todos"), nullptr);
    EXPECT_TRUE(chipTitled("Tipo", "Todos")->isOn());
    // The row's object name is its title, the same string that chips() takes.
    QWidget* kindRow = bar.findChild<QWidget*>("Tipo");
    ASSERT_NE(kindRow, nullptr);
    EXPECT_EQ(kindRow->accessibleName(), "Tipo");

    // The full query before the click, to prove that the second click undoes this facet and
    // touches nothing else.
    const PresetQuery before = presets().query();
    QTest::mouseClick(chipTitled("Tipo", "Knob"), Qt::LeftButton);
    EXPECT_EQ(presets().query().contentKind, PresetContentKind::knob);
    PresetChip* knob = chipTitled("Tipo", "Knob");
    ASSERT_NE(knob, nullptr);
    EXPECT_TRUE(knob->isOn());
    // The state must also reach assistive technology, not only the colours.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(knob)->state().checked);
    EXPECT_FALSE(chipTitled("Tipo", "Todos")->isOn());
    // A second click clears the facet; the rest of the query stays.
    QTest::mouseClick(knob, Qt::LeftButton);
    EXPECT_EQ(presets().query(), before);
    EXPECT_TRUE(chipTitled("Tipo", "Todos")->isOn());

    // The app row folds the built-in presets' many tools behind the command chip.
    const std::vector<PresetChip*> apps = bar.chips("App");
    // Fourteen is one leading chip for no filter, the twelve tools of a folded row and the command
    // chip.
    ASSERT_EQ(apps.size(), 14U);
    EXPECT_EQ(apps.back()->text(), "Mostrar mais");
    EXPECT_TRUE(apps.back()->isQuiet());
    QTest::mouseClick(apps.back(), Qt::LeftButton);
    EXPECT_TRUE(bar.showsAllApps());
    EXPECT_EQ(bar.chips("App").back()->text(), "Mostrar menos");
    // Unfolded, the row holds every tool plus the leading chip and the command chip, hence the 2.
    EXPECT_EQ(bar.chips("App").size(), presets().toolChips().size() + 2);

    // Position 0 is the chip that clears the facet, so the first tool is at 1.
    QTest::mouseClick(bar.chips("App").at(1), Qt::LeftButton);
    EXPECT_EQ(presets().query().toolID, presets().toolChips().front().id());
    // The chip that was clicked keeps the keyboard focus in the redrawn row.
    area->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(area.get()));
    PresetChip* media = chipTitled("Contexto", "Mídia");
    media->setFocus();
    QTest::keyClick(media, Qt::Key_Space);
    EXPECT_EQ(presets().query().context, PresetContext::media);
    // Asks the application for the focused widget instead of using media, since the key press may
    // have replaced that chip in the redrawn row.
    const auto* focused = qobject_cast<PresetChip*>(QApplication::focusWidget());
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(), "Mídia");
    EXPECT_TRUE(focused->isOn());
}

// As wide as the window lets it be, the gallery takes as many columns of cards as fit: no room for
// one more is left empty at the right.
TEST_F(PresetsAreaTest, TheGalleryFillsItsWidthWithColumns) {
    const std::unique_ptr<PresetsArea> area = makeArea();
    for (const int width : {1366, 1120, 1040, 700}) {
        SCOPED_TRACE(width);
        area->resize(width, 712);
        // A resize posts its layout requests. Delivering them now gives the gallery its new width
        // before it is measured.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        PresetGalleryView* gallery = area->gallery();
        // Makes the view place its items at once rather than at its next delayed layout.
        gallery->doItemsLayout();
        const int top = gallery->cardRect(0).top();
        int right = 0;
        int inRow = 0;
        // Cards with the same top as the first one form the first row; their number is the number
        // of columns, and right keeps the far edge of the last.
        for (int row = 0; gallery->cardRect(row).top() == top && row < gallery->model()->rowCount(); ++row) {
            right = std::max(right, gallery->cardRect(row).right());
            ++inRow;
        }
        EXPECT_GE(inRow, 2);
        // The empty strip must be narrower than one more column at its minimum width, with an
        // allowance for two gaps and for the scroll bar.
        EXPECT_LT(gallery->viewport()->width() - right,
                  PresetCardGeometry::minimumColumn + 2 * PresetCardGeometry::spacing +
                      gallery->style()->pixelMetric(QStyle::PM_ScrollBarExtent))
            << inRow << " columns leave room for one more";
    }
}

// A card's name reads whole in every language, on two lines where one does not hold it, and every
// card of the gallery is laid out tall enough for the longest.
TEST_F(PresetsAreaTest, CardNamesReadWholeOnOneLineOrTwo) {
    for (const AppLanguage language : {AppLanguage::portuguese, AppLanguage::english, AppLanguage::spanish}) {
        const L10n::LanguageScope scope(language, {});
        // Built inside the language scope, because card names are made in the language in force,
        // and destroyed before the scope ends.
        const std::unique_ptr<PresetsArea> area = makeArea();
        for (const int width : {1366, 1040}) {
            // Names the failing pair of language and width; the language appears as its enum
            // number.
            SCOPED_TRACE(::testing::Message() << static_cast<int>(language) << " at " << width);
            area->resize(width, 712);
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            PresetGalleryView* gallery = area->gallery();
            gallery->doItemsLayout();
            const PresetCardDelegate& delegate = gallery->cardDelegate();
            int wrapped = 0;
            for (const PresetCardContent& card : gallery->cards().cards()) {
                const QStringList lines = delegate.nameLines(card.name);
                // Joining the lines with single spaces must give the name back, so text that was
                // cut, shortened with an ellipsis or split inside a word fails.
                EXPECT_EQ(lines.join(QLatin1Char(' ')).toStdString(), card.name);
                wrapped += lines.size() > 1 ? 1 : 0;
            }
            const double height = gallery->cardRect(0).height();
            // Holds in both directions: cards grow when at least one name wraps, and keep the
            // standard height when none does. Only the first card is measured, as the cards share
            // one height.
            EXPECT_EQ(height > PresetCardGeometry::height, wrapped > 0)
                << wrapped << " names on two lines in cards " << height << " tall";
        }
    }
}

TEST_F(PresetsAreaTest, ACardOpensItsPageByClickOrKeyAndTheGalleryComesBack) {
    PresetsAreaHosts hosts;
    // Stands in for the real page with a label that shows the entry's ID, so the test can read
    // which preset the page was built for.
    hosts.detail = [](PresetsStore&, const PresetEntry& entry) {
        return new QLabel(QString::fromStdString(entry.id()));
    };
    const std::unique_ptr<PresetsArea> area = makeArea(std::move(hosts));
    PresetGalleryView* gallery = area->gallery();
    // Copied as strings now, because opening a card replaces the gallery and its cards with the
    // page.
    const std::string first = gallery->cards().cards().at(0).entryID;
    const std::string second = gallery->cards().cards().at(1).entryID;
    EXPECT_EQ(gallery->model()->index(0, 0).data(Qt::AccessibleTextRole).toString().toStdString(),
              gallery->cards().cards().at(0).accessibleName());

    EXPECT_EQ(gallery->accessibleName(), "Presets");

    // Item views receive mouse events on their viewport, so the click goes there, in the
    // coordinates of cardRect().
    QTest::mouseClick(gallery->viewport(), Qt::LeftButton, {}, gallery->cardRect(0).center());
    EXPECT_EQ(presets().selectedEntryID(), first);
    ASSERT_NE(area->detail(), nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(area->detail())->text().toStdString(), first);
    // The toolbar gives way to the page, so the earlier gallery pointer must not be used from here
    // on.
    EXPECT_EQ(area->toolbar(), nullptr);

    // Clearing the selection is the way back; the gallery is then fetched again from the area.
    presets().setSelectedEntryID(std::nullopt);
    ASSERT_NE(area->gallery(), nullptr);
    area->gallery()->setFocus();
    area->gallery()->setCurrentIndex(area->gallery()->model()->index(1, 0));
    QTest::keyClick(area->gallery(), Qt::Key_Return);
    EXPECT_EQ(presets().selectedEntryID(), second);

    // A screen reader's user opens a card with the card's own action, and can do so again.
    for (const int row : {0, 1}) {
        // Returns to the gallery first, so that opening the card is a change of selection in both
        // rounds, including the one for the card opened last.
        presets().setSelectedEntryID(std::nullopt);
        ASSERT_NE(area->gallery(), nullptr);
        QAccessibleInterface* card = QAccessible::queryAccessibleInterface(area->gallery())->child(row);
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->actionInterface(), nullptr);
        ASSERT_TRUE(
            card->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        card->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        // Lets an action that opens the card through a posted event take effect before the
        // selection is read.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(presets().selectedEntryID(), row == 0 ? first : second);
    }
}

TEST_F(PresetsAreaTest, TheNoticeBarOffersOpenAndUndoWhileTheyApply) {
    const std::unique_ptr<PresetsArea> area = makeArea();
    PresetNoticeBar& bar = *area->noticeBar();
    EXPECT_FALSE(bar.isVisible());

    // Pairs the starting configuration with the present one. The offer to undo holds only while
    // the store stays as it is, as the edit further down shows.
    presets().setUndoPoint(PresetUndoPoint{initial, configuration()});
    presets().setNotice(
        PresetNotice::added({.name = "<b>Quadro</b>", .hasProfile = true, .schemes = {"Azul"}}));
    ASSERT_TRUE(bar.isVisible());
    // One line for the name and one for the added scheme.
    ASSERT_EQ(bar.lines().size(), 2U);
    // Names from files are shown as written.
    EXPECT_EQ(bar.lines()[0]->text(), "Adicionado: <b>Quadro</b>");
    // A label left to detect the format itself would read the tags as markup and show the name in
    // bold.
    EXPECT_EQ(bar.lines()[0]->textFormat(), Qt::PlainText);
    ASSERT_NE(bar.openProfileButton(), nullptr);
    ASSERT_NE(bar.undoButton(), nullptr);
    EXPECT_EQ(bar.undoButton()->accessibleName(), "Desfazer");
    bar.openProfileButton()->click();
    // Opening the profile uses the same callback as leaving the gallery with Escape.
    EXPECT_EQ(keyboardShown, 1);

    // Any edit ends the offer to undo; the notice stays.
    store->apply([this](const Configuration& current) {
        return settingAction(current, Action::disabled(), KeyControl::f9, globalID);
    });
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.undoButton(), nullptr);

    presets().setNotice(PresetNotice::saved("Perfil", 0));
    // A saved preset has no newly added profile to open, so the button goes away with the change
    // of notice.
    EXPECT_EQ(bar.openProfileButton(), nullptr);
    ASSERT_EQ(bar.lines().size(), 1U);
    bar.dismissButton()->click();
    // Dismissing must clear the notice in the store, not just hide the bar.
    EXPECT_EQ(presets().notice(), std::nullopt);
    EXPECT_FALSE(bar.isVisible());
}

TEST_F(PresetsAreaTest, ANoticeFadesInAndOutAndTheEndOfTheUndoOfferDoesNotFade) {
    const std::unique_ptr<PresetsArea> area = makeArea();
    PresetNoticeBar& bar = *area->noticeBar();
    // Pictures of a notice that went, fading over where it was.
    const auto fadingPictures = [&] {
        std::size_t found = 0;
        for (QWidget* child : bar.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            found += child != &bar && child->testAttribute(Qt::WA_TransparentForMouseEvents) &&
                     child->geometry() == bar.geometry();
        }
        return found;
    };

    presets().setUndoPoint(PresetUndoPoint{initial, configuration()});
    presets().setNotice(PresetNotice::added({.name = "Quadro", .hasProfile = false, .schemes = {}}));
    // The graphics effect exists only during the fade, so its presence shows that the fade has
    // begun.
    EXPECT_NE(bar.graphicsEffect(), nullptr);
    EXPECT_EQ(fadingPictures(), 0u);
    // Runs the event loop until the effect is gone; the later checks need a bar that is at rest.
    QTRY_COMPARE(bar.graphicsEffect(), nullptr);

    store->apply([this](const Configuration& current) {
        return settingAction(current, Action::disabled(), KeyControl::f9, globalID);
    });
    EXPECT_EQ(bar.undoButton(), nullptr);
    // Read straight after the edit, without running the event loop, so a fade that had just
    // started would be caught.
    EXPECT_EQ(bar.graphicsEffect(), nullptr);
    EXPECT_EQ(fadingPictures(), 0u);

    bar.dismissButton()->click();
    // The bar itself goes at once and only a picture of it fades, so the notice cannot be clicked
    // while it disappears.
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(fadingPictures(), 1u);
    QTRY_COMPARE(fadingPictures(), 0u);
}

TEST_F(PresetsAreaTest, TheReviewSheetFollowsThePendingReviewAndDismissingItClearsIt) {
    PresetsAreaHosts hosts;
    // A plain label is enough as the sheet's content, since the test is about when the sheet comes
    // and goes.
    hosts.review = [](PresetsStore&, const PendingPresetReview&) {
        return new QLabel(QStringLiteral("review"));
    };
    const PresetEntry entry = presets().entries().front();
    // Set before the area exists, so the area has to read the present state when it is built and
    // not only react to changes.
    presets().setReview(
        PendingPresetReview(PendingPresetReview::Purpose::adding(entry), PresetReviewContent{}));
    const std::unique_ptr<PresetsArea> area = makeArea(std::move(hosts));
    // The review that was waiting comes up with the area.
    ASSERT_NE(area->reviewSheet(), nullptr);
    // Closing the sheet from its own side has to clear the review in the store.
    area->reviewSheet()->reject();
    EXPECT_EQ(presets().review(), std::nullopt);

    // The same review again, now with the area alive: the sheet must come up a second time after a
    // dismissal.
    presets().setReview(
        PendingPresetReview(PendingPresetReview::Purpose::adding(entry), PresetReviewContent{}));
    ASSERT_NE(area->reviewSheet(), nullptr);
    presets().setReview(std::nullopt);
    // Lets the sheet finish closing, which may need the event loop.
    QApplication::processEvents();
    // Accepts both endings, a sheet already gone or one still there but hidden, because the user
    // sees no difference.
    EXPECT_TRUE(area->reviewSheet() == nullptr || !area->reviewSheet()->isVisible());
}

} // namespace
} // namespace kestrune
