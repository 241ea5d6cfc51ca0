/*
 * Follows colours from the lights area to the keyboard. An edit changes the configuration and
 * schedules a write; after 600 ms without another edit the write reaches HeldKeyColorWrites, which
 * keeps it until the test answers, and the answer becomes the status shown. The tests can
 * therefore look at each stage by itself: scheduled, under way, answered. Applied themes and
 * imported styles schedule their writes in the same way, and the last test checks that a failed
 * file write leaves nothing behind.
 */
#include "Platform/Json/JsonReader.hpp"
#include "Support/FaultyFileSystem.hpp"
#include "Support/TemporaryFolder.hpp"
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "Support/VeskUIModels/HeldKeyColorWrites.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/KeyLights/LightStyleEditing.hpp"
#include "VeskRules/KeyLights/LightThemeDocument.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Design/KeyboardLayout.hpp"
#include "VeskUI/Services/LightEffectCatalog.hpp"

#include <fstream>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using WriteKind = LightsWriteStatusKind;

const KeyColor red{255, 0, 0};
const KeyColor green{0, 255, 0};
const KeyColor blue{0, 0, 255};

// A connected keyboard whose key-colour writes answer when the test says so.
class AppStoreLightsTest : public AppStoreTest {
protected:
    HeldKeyColorWrites<ScriptedAppServices> held{mainLoop};
    testing::TemporaryFolder folder{"kestrune-light-styles"};
    // Built after held and folder, in the order of declaration, and destroyed before them, so the
    // store does not outlive the services it refers to. It is also built before the constructor
    // body runs, so it already exists when lightsSupported is set.
    std::unique_ptr<AppStore> lit = makeLitStore(initial);

    AppStoreLightsTest() { held.lightsSupported = true; }

    // Each call gives a new store over a new runtime, on the same held services, with both
    // permissions granted and the keyboard present.
    std::unique_ptr<AppStore> makeLitStore(const Configuration& configuration) {
        const AppStatus connected{PermissionStatus::granted, PermissionStatus::granted, true, false};
        return std::make_unique<AppStore>(newRuntime(configuration, held, connected), held, ids,
                                          InterfaceTime{mainLoop, mainLoop.clock(), keyClock, calendar});
    }

    // Selects the keys on the custom tab and paints them.
    void paint(std::initializer_list<std::string> placements, const KeyColor& color) {
        // setKeyColor paints the current selection, so the tab and the keys have to be set first;
        // with nothing selected it changes nothing.
        lit->lightsSection.set(LightsSection::custom);
        lit->lightSelection.set(LightKeySelection{{placements.begin(), placements.end()}});
        lit->keyLights().setKeyColor(color, KeyboardLayout::r38());
    }

    // The plan a write is expected to carry. It is worked out from the present state at each call,
    // so after further edits it gives the newer colours.
    KeyLightPlan painted() const {
        return KeyLightPlan::shown(lit->configuration.value(), lit->selectedProfileID.value());
    }

    WriteKind status() const { return lit->keyLights().lightsWriteStatus().kind(); }

    // Binary mode keeps the bytes as given. The stream is a temporary, closed before the path is
    // returned, so a reader finds the whole content.
    std::filesystem::path write(const std::string& name, const std::string& contents) {
        const std::filesystem::path file = folder / name;
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }
};

TEST_F(AppStoreLightsTest, TheLightsOpenOnTheTabOfWhatTheKeyboardShows) {
    const int solid = 1;
    struct Case {
        const char* label;
        int effectID;
        std::function<void(AppStore&)> paint;
        LightsSection expected;
    };
    // The effect decides first, then the colours. The solid effect opens effects even with a theme
    // painted under it. With the per-key effect, the colours of a catalog theme open themes, and
    // one colour of the person's own on all keys opens custom.
    const std::vector<Case> cases{
        {"an effect of the keyboard's own", solid, {}, LightsSection::effects},
        {"an effect over painted keys", solid,
         [](AppStore& store) { store.keyLights().applyLightTheme(LightTheme::catalog()[3]); },
         LightsSection::effects},
        {"a theme's colours", LightEffectCatalog::perKeyID,
         [](AppStore& store) { store.keyLights().applyLightTheme(LightTheme::catalog()[3]); },
         LightsSection::themes},
        {"colours of the person's own", LightEffectCatalog::perKeyID,
         [](AppStore& store) { store.keyLights().paintAllLightKeys(KeyColor{1, 2, 3}); },
         LightsSection::custom},
    };
    for (const Case& c : cases) {
        held.lights = {LightsStatus::connected(), LightsSettings{c.effectID, {5, 2, 1}}, {}};
        auto store = makeLitStore(initial);
        // A case without a paint step holds an empty std::function, which would throw if called.
        if (c.paint) {
            c.paint(*store);
        }
        store->lightsSection.set(LightsSection::themes);
        // Opened before the lighting is read: the tab follows once it is.
        store->keyLights().openLights();
        EXPECT_EQ(store->keyboardView.value(), KeyboardView::lights) << c.label;
        store->lights().load();
        mainLoop.runUntilIdle();
        EXPECT_EQ(store->lightsSection.value(), c.expected) << c.label;

        // Opened again once it is known: at once, over the tab last shown.
        store->keyLights().showLightsSection(c.expected == LightsSection::custom ? LightsSection::effects
                                                                                 : LightsSection::custom);
        store->keyboardView.set(KeyboardView::functions);
        store->keyLights().openLights();
        EXPECT_EQ(store->lightsSection.value(), c.expected) << c.label;
    }

    // A tab the person picks before the read stays.
    held.lights = {LightsStatus::connected(), LightsSettings{solid, {5, 2, 1}}, {}};
    auto store = makeLitStore(initial);
    store->keyLights().openLights();
    // The choice falls between openLights and the read. Without it the solid effect would move the
    // tab to effects, as in the first case.
    store->keyLights().showLightsSection(LightsSection::custom);
    store->lights().load();
    mainLoop.runUntilIdle();
    EXPECT_EQ(store->lightsSection.value(), LightsSection::custom);
}

TEST_F(AppStoreLightsTest, ABurstOfChangesIsWrittenOnceThePauseAfterTheLastIsOver) {
    EXPECT_EQ(status(), WriteKind::idle);
    paint({"f1"}, red);
    EXPECT_EQ(status(), WriteKind::writing);
    mainLoop.advance(200ms);
    paint({"f1"}, green);
    mainLoop.advance(200ms);
    paint({"f2"}, blue);
    // Each paint starts the pause anew. The last one comes at 200 + 200 = 400 ms, so the write is
    // due at 1000 ms: 599 ms more reach 999, and one more sends it.
    mainLoop.advance(599ms);
    EXPECT_TRUE(held.writes.empty());
    EXPECT_EQ(status(), WriteKind::writing);

    mainLoop.advance(1ms);
    ASSERT_EQ(held.writes.size(), 1u);
    EXPECT_EQ(held.writes.front().exactPlan, painted());
    EXPECT_EQ(painted().litKeyCount(), 2u);
    // The write is no longer scheduled but not answered either, so the status stays at writing
    // until the keyboard replies.
    EXPECT_FALSE(lit->runtime().keyColorWrites().isScheduled().value());
    EXPECT_EQ(status(), WriteKind::writing);
    held.answer(KeyLightApplyResult::Applied{2});
    EXPECT_EQ(status(), WriteKind::saved);

    // Painting what the keyboard shows already writes nothing.
    paint({"f2"}, blue);
    mainLoop.advance(1s);
    EXPECT_TRUE(held.writes.empty());
    EXPECT_EQ(status(), WriteKind::saved);

    // Another profile shows other colours; the button writes them at once.
    lit->configuration.set(settingLightColor(lit->configuration.value(), red, LightKey::f3, editorID));
    lit->selectedProfileID.set(editorID);
    EXPECT_EQ(status(), WriteKind::needsWrite);
    lit->keyLights().writePaintedColorsNow();
    ASSERT_EQ(held.writes.size(), 1u);
    EXPECT_EQ(held.writes.front().exactPlan, painted());
}

TEST_F(AppStoreLightsTest, AWriteDueWhileAnotherRunsWaitsAnotherPause) {
    paint({"f1"}, red);
    // The per-key effect writes the colours at once; the next paint's write then has to wait.
    lit->keyLights().choosePerKeyMode();
    // One write, sent without a pause and without an exact plan. Left unanswered, it keeps the
    // keyboard busy for the steps that follow.
    ASSERT_EQ(held.writes.size(), 1u);
    EXPECT_EQ(held.writes.front().exactPlan, std::nullopt);
    paint({"f2"}, green);
    // The second write falls due at 600 ms, finds the first still running and is put off by
    // another 600, to 1200. The answer at 700 does not bring it forward: 700 + 499 = 1199 sends
    // nothing, and one more millisecond does.
    mainLoop.advance(600ms);
    EXPECT_EQ(held.writes.size(), 1u);
    EXPECT_TRUE(lit->runtime().keyColorWrites().isScheduled().value());
    mainLoop.advance(100ms);
    held.answer(KeyLightApplyResult::Applied{1});
    EXPECT_EQ(status(), WriteKind::writing);
    mainLoop.advance(499ms);
    EXPECT_TRUE(held.writes.empty());
    mainLoop.advance(1ms);
    ASSERT_EQ(held.writes.size(), 1u);
    EXPECT_EQ(held.writes.front().exactPlan, painted());

    // Colours that change during a write, with no write of their own, are written after it.
    const Configuration before = lit->configuration.value();
    lit->configuration.set(settingLightColor(before, blue, LightKey::f3, globalID));
    // The answer is for colours that are no longer the ones shown, and that schedules the
    // follow-up. F3 has joined F1 and F2, hence three lit keys at the end.
    held.answer(KeyLightApplyResult::Applied{2});
    EXPECT_TRUE(lit->runtime().keyColorWrites().isScheduled().value());
    mainLoop.advance(600ms);
    ASSERT_EQ(held.writes.size(), 1u);
    EXPECT_EQ(painted().litKeyCount(), 3u);
}

TEST_F(AppStoreLightsTest, TheStatusTellsOfflineFirstThenWhatTheLastWriteOfTheseColoursGave) {
    paint({"f1"}, red);
    mainLoop.advance(600ms);
    held.answer(KeyLightApplyResult::Failed{"A gravação falhou."});
    EXPECT_EQ(lit->keyLights().lightsWriteStatus(), LightsWriteStatus::failed("A gravação falhou."));

    lit->keyLights().writePaintedColorsNow();
    // The status follows the newest answer for these colours, so asleep takes the place of failed.
    held.answer(KeyLightApplyResult::Unavailable{});
    EXPECT_EQ(status(), WriteKind::asleep);

    // The keyboard away wins over everything, a scheduled write too.
    paint({"f2"}, red);
    lit->status.set(AppStatus{PermissionStatus::granted, PermissionStatus::granted, false, false});
    EXPECT_EQ(status(), WriteKind::offline);
    lit->status.set(AppStatus{PermissionStatus::granted, PermissionStatus::granted, true, false});
    // Being offline hid the scheduled write but did not cancel it: once the keyboard is back it
    // goes out after its pause and can be answered.
    mainLoop.advance(600ms);
    held.answer(KeyLightApplyResult::Unsupported{});
    EXPECT_EQ(status(), WriteKind::unsupported);
}

TEST_F(AppStoreLightsTest, ClicksPickLightKeysAndEmptyRequestsChangeNothing) {
    // Off the custom tab the first click opens it with that key alone, even when extending.
    lit->keyLights().perKeyChoiceWasEmpty.set(true);
    // The second argument asks to extend the selection. The click also lowers the flag that says
    // per-key mode was chosen with no colours.
    lit->keyLights().clickLightKey("f5", true);
    EXPECT_EQ(lit->lightsSection.value(), LightsSection::custom);
    EXPECT_EQ(lit->lightSelection.value(), LightKeySelection{{"f5"}});
    EXPECT_FALSE(lit->keyLights().perKeyChoiceWasEmpty.value());
    lit->keyLights().clickLightKey("f6", true);
    EXPECT_EQ(lit->lightSelection.value(), (LightKeySelection{{"f5", "f6"}}));
    lit->keyLights().clickLightKey("f6", false);
    // The first plain click leaves F6 selected alone; the second, on the only selected key, clears
    // the selection.
    lit->keyLights().clickLightKey("f6", false);
    EXPECT_EQ(lit->lightSelection.value(), LightKeySelection::empty());

    // Nothing selected, nothing painted, no function to highlight, no colour for per-key mode.
    const std::size_t saves = held.saved.size();
    lit->keyLights().setKeyColor(red, KeyboardLayout::r38());
    lit->keyLights().clearAllKeyColors();
    // With no colour to show nothing is written; perKeyChoiceWasEmpty is raised instead, as the
    // last check of this group confirms.
    lit->keyLights().choosePerKeyMode();
    Configuration plain = initial;
    // Without keys assigned in the first profile there is no function key to find, so highlighting
    // has nothing to paint.
    plain.profiles.front().keys.clear();
    lit->configuration.set(plain);
    EXPECT_TRUE(lit->keyLights().functionKeysWithLED().empty());
    lit->keyLights().highlightFunctionKeys(red);
    EXPECT_EQ(held.saved.size(), saves);
    EXPECT_FALSE(lit->runtime().keyColorWrites().isScheduled().value());
    EXPECT_TRUE(held.writes.empty());
    EXPECT_TRUE(lit->keyLights().perKeyChoiceWasEmpty.value());

    // A key with a function lights, the others go dark.
    lit->profiles().setAction(Action::disabled(), KeyControl::f2);
    lit->keyLights().highlightFunctionKeys(green);
    EXPECT_EQ(lit->keyLights().functionKeysWithLED(), std::vector<KeyControl>{KeyControl::f2});
    EXPECT_EQ(lit->selectedProfile().keyColors.at(KeyControl::f2), green);
    EXPECT_EQ(lit->configuration.value().otherKeysLight, OtherKeysLight::off);
    EXPECT_TRUE(lit->keyLights().hasAnyKeyColor());
    lit->keyLights().clearAllKeyColors();
    EXPECT_FALSE(lit->keyLights().hasAnyKeyColor());
}

TEST_F(AppStoreLightsTest, TheNoticeSaysTheAppSwitchWhileColoursFollowTheAppElseTheNextBand) {
    EXPECT_EQ(lit->keyLights().lightsFollowerNotice(), std::nullopt);
    lit->keyLights().setKeyLightScheduling(true);
    EXPECT_EQ(lit->keyLights().lightsFollowerNotice(),
              "O teclado fica com esta escolha até a próxima faixa de horário.");
    // Time bands are still on, so this also shows that the app switch wins when both apply.
    lit->keyLights().setKeyColorsFollowApp(true);
    EXPECT_EQ(lit->keyLights().lightsFollowerNotice(),
              "O teclado fica com esta escolha até você trocar de app.");
}

TEST_F(AppStoreLightsTest, ThemesPaintTheWholeBoardAndTheBoardNamesTheThemeItShows) {
    const LightTheme& neon = LightTheme::catalog()[3];
    lit->keyLights().applyLightTheme(neon);
    // The theme is recognised by the colours on the board, which is why the equal boards and the
    // hand-painted key below change the answer.
    EXPECT_EQ(lit->keyLights().activeLightThemeID(), neon.id());
    EXPECT_TRUE(lit->runtime().keyColorWrites().isScheduled().value());
    mainLoop.advance(600ms);
    ASSERT_EQ(held.writes.size(), 1u);
    held.answer(KeyLightApplyResult::Applied{80});

    // The theme in use applied again: the same board, and the write is scheduled again.
    const std::size_t saves = held.saved.size();
    lit->keyLights().applyLightTheme(neon);
    // The configuration stays the same, so nothing is saved again, yet the keyboard still gets its
    // write.
    EXPECT_EQ(held.saved.size(), saves);
    EXPECT_TRUE(lit->runtime().keyColorWrites().isScheduled().value());

    // Two themes with one board: the first in catalog order.
    for (std::size_t first = 0; first < LightTheme::catalog().size(); ++first) {
        // Looks at each pair once. When the later of two equal boards is applied, the earlier one
        // must be named, since colours alone cannot tell them apart.
        for (std::size_t second = first + 1; second < LightTheme::catalog().size(); ++second) {
            if (LightTheme::catalog()[first].colors() == LightTheme::catalog()[second].colors()) {
                lit->keyLights().applyLightTheme(LightTheme::catalog()[second]);
                EXPECT_EQ(lit->keyLights().activeLightThemeID(), LightTheme::catalog()[first].id());
            }
        }
    }

    // A hand-painted key: no theme.
    paint({"f1"}, KeyColor{1, 2, 3});
    EXPECT_EQ(lit->keyLights().activeLightThemeID(), std::nullopt);
}

TEST_F(AppStoreLightsTest, StylesAreSavedAppliedAndImportedUpToAFullList) {
    EXPECT_FALSE(lit->keyLights().canSaveLightStyle()) << "nothing painted";
    EXPECT_EQ(lit->keyLights().saveShownLightStyle("Vazio"), std::nullopt);

    lit->keyLights().paintAllLightKeys(red);
    // A name of blanks alone is replaced by the default, Meu estilo.
    const std::optional<Uuid> saved = lit->keyLights().saveShownLightStyle("   ");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(lit->configuration.value().lightStyles.back().name, "Meu estilo");
    EXPECT_EQ(lit->keyLights().activeLightStyleID(), saved);
    paint({"f1"}, green);
    EXPECT_EQ(lit->keyLights().activeLightStyleID(), std::nullopt) << "one key differs";
    lit->keyLights().applyLightStyle(lit->configuration.value().lightStyles.back());
    EXPECT_EQ(lit->keyLights().activeLightStyleID(), saved);
    lit->keyLights().removeLightStyle(*saved);
    EXPECT_TRUE(lit->configuration.value().lightStyles.empty());

    // 23 saved: an import is the 24th and is painted; after that the list is full.
    Configuration almostFull = lit->configuration.value();
    for (int index = 0; index < 23; ++index) {
        // The styles differ in their id alone: equal names and colours still take a place each,
        // which is how the list reaches 23.
        almostFull = addingLightStyle(almostFull, LightStyle(ids.next(), "Estilo", {{LightKey::esc, red}}));
    }
    lit->configuration.set(almostFull);
    const LightThemeDocument document("Pôr do sol", "Ana", LightTheme::catalog()[1].colors());
    EXPECT_TRUE(lit->keyLights().addImportedLightStyle(document));
    EXPECT_EQ(lit->configuration.value().lightStyles.size(), 24u);
    // The document carries the colours of a catalog theme, so the board is recognised as that
    // theme, whatever name the document gives.
    EXPECT_EQ(lit->keyLights().activeLightThemeID(), LightTheme::catalog()[1].id());
    EXPECT_TRUE(lit->runtime().keyColorWrites().isScheduled().value());

    // This time the full list is the reason, not an unpainted board as at the start of the test.
    // The refused import also reports why and leaves the list at 24.
    EXPECT_FALSE(lit->keyLights().canSaveLightStyle());
    EXPECT_EQ(lit->keyLights().saveShownLightStyle("Outro"), std::nullopt);
    EXPECT_FALSE(lit->keyLights().addImportedLightStyle(document));
    EXPECT_EQ(lit->runtime().failureMessage(),
              "A lista de estilos está cheia. Apague um para adicionar outro.");
    EXPECT_EQ(lit->configuration.value().lightStyles.size(), 24u);
}

TEST_F(AppStoreLightsTest, AStyleFileIsReadWithinItsLimitAndABadOneSaysWhy) {
    const LightThemeDocument document("Pôr do sol", "Ana", {{LightKey::esc, red}});
    const std::string bytes = *document.encoded();
    EXPECT_EQ(lit->keyLights().readLightThemeFile(write("a.vesktheme", bytes)), document);

    // 65,537 bytes is one more than 64 KiB, which is 65,536. A file this large and one that is
    // absent give the same message.
    EXPECT_EQ(lit->keyLights().readLightThemeFile(write("big.vesktheme", std::string(65'537, ' '))),
              std::nullopt);
    EXPECT_EQ(lit->runtime().failureMessage(), "Não consegui ler este arquivo.");
    EXPECT_EQ(lit->keyLights().readLightThemeFile(folder / "absent.vesktheme"), std::nullopt);
    EXPECT_EQ(lit->runtime().failureMessage(), "Não consegui ler este arquivo.");

    std::string unknownKey = bytes;
    // Five characters are replaced, quotes included, so the JSON stays well formed and just the
    // key name is unknown, which gives the other message. If the text were not there, find would
    // return npos and replace would throw.
    unknownKey.replace(unknownKey.find("\"esc\""), 5, "\"nokey\"");
    EXPECT_EQ(lit->keyLights().readLightThemeFile(write("b.vesktheme", unknownKey)), std::nullopt);
    EXPECT_EQ(lit->runtime().failureMessage(), L10n::tr("Este arquivo tem teclas ou cores que não existem."));
}

// Services whose file system fails when told to.
class FaultyFilesServices final : public ScriptedAppServices {
public:
    using ScriptedAppServices::ScriptedAppServices;
    FaultyFileSystem faulty;
    // Returned by reference, so a fault set on faulty later also reaches the store already built
    // on these services.
    FileSystem& files() override { return faulty; }
};

TEST_F(AppStoreLightsTest, ASharedStyleIsWrittenWholeWithoutAnAuthorOrNotAtAll) {
    FaultyFilesServices faultyServices{mainLoop};
    AppStore sharing(newRuntime(initial, faultyServices), faultyServices, ids,
                     InterfaceTime{mainLoop, mainLoop.clock(), keyClock, calendar});
    const LightStyle style(ids.next(), "Noite", {{LightKey::esc, red}, {LightKey::space, blue}});

    EXPECT_TRUE(sharing.keyLights().shareLightStyle(style, folder / "noite.vesktheme"));
    // The file is decoded, not compared as text: name and colours come from the style, and the
    // author is left empty.
    EXPECT_EQ(LightThemeDocument::decode(testing::contentOf(folder / "noite.vesktheme")),
              LightThemeDocument("Noite", std::nullopt, style.colors));
    EXPECT_EQ(sharing.runtime().failureMessage(), std::nullopt);

    // By the time a rename fails, content may already lie in the folder under another name. The
    // listing below therefore looks at the whole folder, not just for outra.vesktheme, and must
    // find the first file alone.
    faultyServices.faulty.failRename();
    EXPECT_FALSE(sharing.keyLights().shareLightStyle(style, folder / "outra.vesktheme"));
    EXPECT_EQ(sharing.runtime().failureMessage(), "Não consegui salvar o arquivo. Tente outra pasta.");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"noite.vesktheme"}) << "no part of the failed file stays";
}

} // namespace
} // namespace kestrune
