#include "Support/TemporaryFolder.hpp"
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetCodec.hpp"
#include "VeskRules/Presets/PresetLibraryError.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/FieldSurface.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/MenuPicker.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Design/Views/SearchField.hpp"
#include "VeskUI/Design/Views/SegmentedControl.hpp"
#include "VeskUI/Presets/PresetDetailPresentation.hpp"
#include "VeskUI/Presets/Views/PresetContentList.hpp"
#include "VeskUI/Presets/Views/PresetDetailView.hpp"
#include "VeskUI/Presets/Views/PresetExportList.hpp"
#include "VeskUI/Presets/Views/PresetIdentityFields.hpp"
#include "VeskUI/Presets/Views/PresetsArea.hpp"
#include "VeskUI/Snapshots/PresetSnapshots.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using Role = PresetBarButton::Role;
using Shown = PresetDetailBar::Shown;

PresetDocument detailPreset(std::string id, std::string name) {
    PresetDocument document =
        PresetSnapshots::document(std::move(id), std::move(name), PresetCategory::work, {});
    document.keys[KeyControl::f1] = Action::builtin(BuiltinAction::undo);
    return document;
}

// No app is installed.
const InstalledAppName noInstalledApps = [](std::string_view) { return std::optional<std::string>(); };

std::vector<Role> rolesOf(const std::vector<PresetBarButton>& buttons) {
    std::vector<Role> roles;
    for (const PresetBarButton& button : buttons) {
        roles.push_back(button.role);
    }
    return roles;
}

class PresetDetailTest : public AppStoreTest {
protected:
    PresetDetailTest() { UIStrings::bootstrap(); }

    // A built-in preset and its own copy, both with a key that types.
    void useLibrary(std::vector<PresetDocument> factory) {
        presets().setLibrary(PresetLibrary(
            std::make_shared<const std::vector<PresetDocument>>(std::move(factory)), services.ownPresets));
    }
    std::string keepOwn(const PresetDocument& document) {
        const auto kept = presets().library().savingMine(document);
        EXPECT_TRUE(kept.has_value());
        presets().setLibrary(kept->library);
        return kept->entry.id();
    }
    std::unique_ptr<PresetDetailView> page(const std::string& entryID) {
        auto view =
            std::make_unique<PresetDetailView>(store->presets(), *presets().library().entry(entryID),
                                               [this](QWidget*, const std::string& suggested, auto answer) {
                                                   suggestedNames.push_back(suggested);
                                                   answer(exportAnswer);
                                               });
        view->resize(760, 700);
        view->show();
        return view;
    }
    std::vector<Role> barRoles(const PresetDetailView& view) {
        std::vector<Role> roles;
        for (const QAbstractButton* button : view.barButtons()) {
            roles.push_back(static_cast<Role>(button->property("role").toInt()));
        }
        return roles;
    }
    PresetsStore& presets() { return store->presets(); }

    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
    testing::TemporaryFolder folder{"kestrune-detail"};
    std::vector<std::string> suggestedNames;
    std::optional<std::filesystem::path> exportAnswer;
};

TEST_F(PresetDetailTest, TheBarShowsTheFirstStateThatHoldsAndTheChoiceHandsItBack) {
    EXPECT_EQ(rolesOf(PresetDetailButtons::main(PresetOrigin::factory)),
              (std::vector{Role::duplicate, Role::exportFile}));
    EXPECT_EQ(rolesOf(PresetDetailButtons::main(PresetOrigin::mine)),
              (std::vector{Role::edit, Role::remove, Role::exportFile}));

    PresetDetailBar bar("mine.a");
    EXPECT_EQ(bar.shown(false), Shown::main);
    bar.startEditing();
    bar.askToDelete();
    EXPECT_EQ(bar.shown(false), Shown::deleteConfirmation);
    // A pending choice takes the bar over and gives back what was underneath.
    EXPECT_EQ(bar.shown(true), Shown::choice);
    bar.stopConfirmingDelete();
    EXPECT_EQ(bar.shown(false), Shown::editing);
    // Another entry ends editing only.
    bar.askToDelete();
    bar.showEntry("mine.b");
    EXPECT_FALSE(bar.isEditing());
    EXPECT_TRUE(bar.isConfirmingDelete());
    bar.stopConfirmingDelete();
    bar.startEditing();
    bar.showEntry("mine.b");
    EXPECT_TRUE(bar.isEditing());
}

TEST_F(PresetDetailTest, AnExportAsksOnlyAboutPersonalItemsAndOffersTheSafePartOnlyWithRiskyOnes) {
    PresetDocument plain = detailPreset("plain", "Plain");
    PresetDocument risky = plain;
    risky.keys[KeyControl::f2] = Action::dictate(DictationMode::toggle);
    PresetDocument personal = plain;
    personal.author = "Ana";
    PresetDocument both = personal;
    both.keys[KeyControl::f3] = Action::typeText("olá");
    struct Case {
        const char* what;
        PresetDocument document;
        bool runsAtOnce;
        std::vector<Role> buttons;
    };
    const Case cases[] = {
        {"nothing personal, nothing risky", plain, true, {}},
        {"risky but nothing personal: out with the risky actions", risky, true, {}},
        {"personal, nothing risky", personal, false, {Role::cancel, Role::exportEverything}},
        {"both", both, false, {Role::cancel, Role::exportEverything, Role::exportWithoutRiskyActions}},
    };
    for (const Case& test : cases) {
        const PresetExportChoice choice = PresetExportChoice::of(test.document);
        PresetDetailBar bar("mine.x");
        EXPECT_EQ(bar.startExport(choice), test.runsAtOnce) << test.what;
        EXPECT_EQ(bar.shown(false), test.runsAtOnce ? Shown::main : Shown::exportChoice) << test.what;
        if (!test.runsAtOnce) {
            EXPECT_EQ(rolesOf(PresetDetailButtons::exportChoice(choice)), test.buttons) << test.what;
        }
    }
    EXPECT_EQ(PresetDetailButtons::exportChoice(PresetExportChoice::of(both)).at(1).label, "Exportar tudo");
    EXPECT_EQ(PresetDetailButtons::exportChoice(PresetExportChoice::of(personal)).at(1).label, "Exportar");
}

TEST_F(PresetDetailTest, TheContentListSaysWhatEachKeyAndTheKnobDo) {
    const auto content = [](const PresetDocument& document) {
        return PresetContentPresentation::of(document, keyRows(document, noInstalledApps, false));
    };
    PresetDocument lights = PresetSnapshots::document("luz", "Luz", PresetCategory::lights, {});
    lights.keyColors[KeyControl::f1] = KeyColor::white;
    const PresetContentPresentation lightsOnly = content(lights);
    EXPECT_TRUE(lightsOnly.isLightsOnly);
    EXPECT_FALSE(lightsOnly.hasGrid());

    const PresetContentPresentation nothing = content(PresetSnapshots::document("nada", "Nada", {}, {}));
    EXPECT_FALSE(nothing.isLightsOnly);
    EXPECT_FALSE(nothing.hasGrid());
    EXPECT_TRUE(nothing.schemeNames.empty());

    // Colour-only keys show in the grid beside a knob; a typed text and a risky knob mode warn.
    PresetDocument mixed = lights;
    mixed.knob = PresetKnob::fixed(KnobFunction::of(KnobFunctionKind::volume));
    const PresetContentPresentation colourAndKnob = content(mixed);
    ASSERT_EQ(colourAndKnob.keys.size(), 1U);
    EXPECT_EQ(colourAndKnob.keys[0].cap, "F1");
    EXPECT_EQ(colourAndKnob.keys[0].color, KeyColor::white);
    EXPECT_EQ(colourAndKnob.keys[0].symbolName, "lightbulb");
    EXPECT_EQ(colourAndKnob.keys[0].firstLine, "");
    EXPECT_FALSE(colourAndKnob.keys[0].isRisky);
    ASSERT_TRUE(colourAndKnob.knob.has_value());
    EXPECT_EQ(colourAndKnob.knob->titles, KnobFunction::of(KnobFunctionKind::volume).title());
    EXPECT_FALSE(colourAndKnob.knob->isRisky);

    mixed.keys[KeyControl::forwardDelete] = Action::typeText("olá");
    mixed.keyLabels[KeyControl::forwardDelete] = "Saudação";
    mixed.knob = PresetKnob::cycling(
        {KnobFunction::of(KnobFunctionKind::volume), KnobFunction::of(KnobFunctionKind::scrollVertical)});
    const PresetContentPresentation risky = content(mixed);
    ASSERT_EQ(risky.keys.size(), 2U);
    EXPECT_EQ(risky.keys[1].cap, "Del");
    EXPECT_TRUE(risky.keys[1].isRisky);
    EXPECT_EQ(risky.keys[1].authorLabel, "Saudação");
    EXPECT_EQ(risky.knob->titles, KnobFunction::of(KnobFunctionKind::volume).title() + " · " +
                                      KnobFunction::of(KnobFunctionKind::scrollVertical).title());

    // A typed text's line break and an author's tab keep the row on one line, shown as marks.
    mixed.keys[KeyControl::forwardDelete] = Action::typeText("sudo reboot\n");
    mixed.keyLabels[KeyControl::forwardDelete] = "Só\tisso";
    const PresetContentPresentation broken = content(mixed);
    EXPECT_EQ(broken.keys[1].firstLine, "Inserir “sudo reboot⏎”");
    EXPECT_EQ(broken.keys[1].authorLabel, "Só⇥isso");

    PresetDocument schemes = lights;
    schemes.sourceLanguage = "pt";
    schemes.lightSchemes = {PresetLightScheme{.name = "Noite", .nameTranslations = {{"en", "Night"}}}};
    EXPECT_EQ(content(schemes).schemeNames, std::vector<std::string>{"Noite"});
    const L10n::LanguageScope english{AppLanguage::english, {}};
    EXPECT_EQ(content(schemes).schemeNames, std::vector<std::string>{"Night"});
}

TEST_F(PresetDetailTest, TheContentListDrawsRiskyKeysAndKnobsInTheWarningColour) {
    PresetDocument document = detailPreset("x", "X");
    document.keys[KeyControl::f2] = Action::typeText("olá");
    document.knob = PresetKnob::fixed(KnobFunction::of(KnobFunctionKind::volume));
    PresetContentList list(
        PresetContentPresentation::of(document, keyRows(document, noInstalledApps, false)));
    ASSERT_EQ(list.keySymbols().size(), 2U);
    EXPECT_EQ(list.keySymbols()[0]->tone(), &Palette::accentBright);
    EXPECT_EQ(list.keySymbols()[1]->tone(), &Palette::warning);
    ASSERT_NE(list.knobSymbol(), nullptr);
    EXPECT_EQ(list.knobSymbol()->symbolName(), "dial.medium");
    EXPECT_EQ(list.keyRows()[1]->accessibleName(),
              "F2, " + QString::fromStdString(keyRows(document, noInstalledApps, false)[1].actionText));
}

TEST_F(PresetDetailTest, TheExportListGoesKeysAppsAuthorAndMarksQueriesAndCredentials) {
    PresetDocument document = detailPreset("x", "X");
    document.apps = {editorApp};
    document.author = "Ana";
    document.keys[KeyControl::f2] = Action::openURL("https://ana:segredo@example.com/");
    document.keys[KeyControl::f3] = Action::openURL("https://example.com/busca?q=1");
    document.keys[KeyControl::f4] = Action::openURL("https://example.com/");
    PresetExportList list(PresetExportManifest::of(document, true));
    std::vector<std::string> texts;
    for (const QLabel* text : list.texts()) {
        texts.push_back(text->text().toStdString());
        EXPECT_EQ(text->textFormat(), Qt::PlainText);
        EXPECT_TRUE(text->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    }
    EXPECT_EQ(texts,
              (std::vector<std::string>{"https://ana:segredo@example.com/", "https://example.com/busca?q=1",
                                        "https://example.com/", editorApp.bundleID, "Ana"}));
    EXPECT_EQ(list.warnings(), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(list.rows()[0]->accessibleName(), "Abre algo, F2, https://ana:segredo@example.com/");
    EXPECT_EQ(list.rows()[4]->accessibleName(), "Autor, Ana");
}

TEST_F(PresetDetailTest, ABuiltInPageDuplicatesAndAnOwnPageEditsDeletesAndListsItsRisks) {
    PresetDocument risky = detailPreset("arriscado", "Arriscado");
    risky.keys[KeyControl::f2] = Action::typeText("olá");
    useLibrary({risky, PresetSnapshots::document("vazio", "Vazio", {}, {})});

    std::unique_ptr<PresetDetailView> builtIn = page("factory.arriscado");
    EXPECT_EQ(barRoles(*builtIn), (std::vector{Role::duplicate, Role::exportFile}));
    EXPECT_TRUE(builtIn->riskLines().empty()) << "built-in presets are trusted";
    ASSERT_NE(builtIn->addButton(), nullptr);
    EXPECT_TRUE(builtIn->addButton()->isEnabled());
    EXPECT_EQ(builtIn->addButton()->toolTip(), "Adicionar aos meus perfis");
    EXPECT_TRUE(page("factory.vazio")->addButton()->isEnabled() == false);

    // Duplicating opens the copy's page in the main state.
    builtIn->barButton(Role::duplicate)->click();
    ASSERT_TRUE(presets().selectedEntryID().has_value());
    const std::string copy = *presets().selectedEntryID();
    EXPECT_TRUE(copy.starts_with("mine."));
    std::unique_ptr<PresetDetailView> own = page(copy);
    EXPECT_EQ(own->shownBar(), Shown::main);
    EXPECT_EQ(barRoles(*own), (std::vector{Role::edit, Role::remove, Role::exportFile}));
    EXPECT_EQ(own->riskLines().size(), 1U);

    own->barButton(Role::remove)->click();
    EXPECT_EQ(barRoles(*own), (std::vector{Role::cancel, Role::removeForGood}));
    own->barButton(Role::cancel)->click();
    EXPECT_EQ(own->shownBar(), Shown::main);
    own->barButton(Role::remove)->click();
    own->barButton(Role::removeForGood)->click();
    EXPECT_EQ(presets().library().entry(copy), std::nullopt);
    EXPECT_EQ(presets().selectedEntryID(), std::nullopt);
}

TEST_F(PresetDetailTest, SavingLeavesEditModeEvenWhenItFails) {
    PresetDocument document = detailPreset("meu", "Meu");
    document.emoji = "🎛️";
    const std::string id = keepOwn(document);
    std::unique_ptr<PresetDetailView> view = page(id);
    view->barButton(Role::edit)->click();
    ASSERT_EQ(view->shownBar(), Shown::editing);
    ASSERT_NE(view->identityFields(), nullptr);
    EXPECT_EQ(view->identityFields()->authorField(), nullptr);
    view->identityFields()->nameField()->setText(" ");
    EXPECT_FALSE(view->barButton(Role::save)->isEnabled());
    view->identityFields()->nameField()->setText("<b>Novo</b>");
    ASSERT_TRUE(view->barButton(Role::save)->isEnabled());

    services.ownPresets->failWrites(FileError{});
    view->barButton(Role::save)->click();
    EXPECT_EQ(view->shownBar(), Shown::main);
    EXPECT_EQ(view->identityFields(), nullptr);
    EXPECT_EQ(store->runtime().failureMessage(), PresetLibraryError::writeFailed().userMessage());
    EXPECT_EQ(presets().library().entry(id)->document.name, "Meu");

    services.ownPresets->failWrites(std::nullopt);
    view->barButton(Role::edit)->click();
    view->identityFields()->nameField()->setText("<b>Novo</b>");
    view->barButton(Role::save)->click();
    const PresetDocument saved = presets().library().entry(id)->document;
    EXPECT_EQ(saved.name, "<b>Novo</b>");
    EXPECT_EQ(saved.emoji, "🎛️");
    EXPECT_EQ(page(id)->nameLabel()->text(), "<b>Novo</b>");
    EXPECT_EQ(page(id)->nameLabel()->textFormat(), Qt::PlainText);
}

TEST_F(PresetDetailTest, ExportingAsksWhereSuggestingTheSlugAndACancelledPanelChangesNothing) {
    PresetDocument document = detailPreset("meu", "Meu");
    document.author = "Ana";
    document.keys[KeyControl::f2] = Action::typeText("olá");
    const std::string id = keepOwn(document);
    std::unique_ptr<PresetDetailView> view = page(id);
    view->barButton(Role::exportFile)->click();
    ASSERT_EQ(view->shownBar(), Shown::exportChoice);
    ASSERT_NE(view->exportList(), nullptr);

    view->barButton(Role::exportWithoutRiskyActions)->click();
    EXPECT_EQ(view->shownBar(), Shown::main);
    EXPECT_EQ(suggestedNames, std::vector<std::string>{"meu"});
    EXPECT_EQ(presets().notice(), std::nullopt);

    exportAnswer = folder.path() / "meu.veskpreset";
    view->barButton(Role::exportFile)->click();
    view->barButton(Role::exportWithoutRiskyActions)->click();
    EXPECT_EQ(presets().notice(), PresetNotice::exported("Meu"));
    const auto decoded = PresetCodec::decode(testing::contentOf(*exportAnswer));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_FALSE(decoded->document.keys.contains(KeyControl::f2));

    // An entry that left the library meanwhile is not exported.
    presets().setNotice(std::nullopt);
    std::unique_ptr<PresetDetailView> stale = page(id);
    store->presets().deletePreset(id);
    stale->barButton(Role::exportFile)->click();
    stale->barButton(Role::exportEverything)->click();
    EXPECT_EQ(presets().notice(), std::nullopt);
    EXPECT_EQ(store->runtime().failureMessage(), std::nullopt);
}

TEST_F(PresetDetailTest, AConflictChoiceShowsBesideItsOwnPresetAndBackClearsItWithTheSelection) {
    PresetDocument forEditor = detailPreset("editor", "Editor");
    forEditor.scope = PresetScope::app;
    forEditor.apps = {editorApp};
    useLibrary({forEditor, detailPreset("outro", "Outro")});
    services.apps = {{editorApp.bundleID, "Editor Instalado"}};
    store->presets().addPreset("factory.editor");
    ASSERT_TRUE(presets().choice().has_value());

    std::unique_ptr<PresetDetailView> other = page("factory.outro");
    EXPECT_EQ(other->shownBar(), Shown::main) << "another preset's choice stays with it";
    std::unique_ptr<PresetDetailView> view = page("factory.editor");
    ASSERT_EQ(view->shownBar(), Shown::choice);
    ASSERT_NE(view->conflictMessage(), nullptr);
    EXPECT_EQ(view->conflictMessage()->text(), "Já existe um perfil para Editor Instalado");
    EXPECT_EQ(barRoles(*view), (std::vector{Role::cancel, Role::replaceProfiles, Role::keepBoth}));

    view->barButton(Role::cancel)->click();
    EXPECT_EQ(presets().choice(), std::nullopt);
    EXPECT_EQ(view->shownBar(), Shown::main);
    EXPECT_EQ(configuration(), initial);

    store->presets().addPreset("factory.editor");
    presets().setSelectedEntryID("factory.editor");
    // Back answers Escape.
    EXPECT_EQ(view->backButton()->shortcut(), QKeySequence(Qt::Key_Escape));
    view->backButton()->click();
    EXPECT_EQ(presets().choice(), std::nullopt);
    EXPECT_EQ(presets().selectedEntryID(), std::nullopt);
}

TEST_F(PresetDetailTest, TheConflictMessageNamesAnAppThatIsNotInstalledByItsOwnNameElseItsIdentifier) {
    const PresetEntry entry{detailPreset("a", "A"), PresetOrigin::factory};
    const PendingPresetChoice choice(entry, entry.document,
                                     {PresetConflict{.profileID = globalID,
                                                     .profileName = "Um",
                                                     .apps = {{"org.example.Here", "Aqui"},
                                                              {"org.example.Gone", "Sumido"},
                                                              {"com.apple.reminders", "Lembrar"}}},
                                      PresetConflict{.profileID = editorID,
                                                     .profileName = "Dois",
                                                     .apps = {{"org.example.Here", "Aqui"}}}});
    const auto installed = [](std::string_view bundleID) -> std::optional<std::string> {
        return bundleID == "org.example.Here" ? std::optional<std::string>("Aqui Mesmo") : std::nullopt;
    };
    EXPECT_EQ(presetConflictMessage(choice, installed),
              "Já existe um perfil para Aqui Mesmo, org.example.Gone, Lembretes, Aqui Mesmo");
}

} // namespace
} // namespace kestrune
