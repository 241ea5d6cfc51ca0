/*
 * Checks the settings area from its rules to its widgets. The first tests need no window: they
 * cover where the cards go, what the sidebar flags, the translated texts and the words of the
 * keyboard, swap and battery rows. The rest show the whole view or a single card over a preview
 * store, and act through both ends: they press a control and read the store or the services, or
 * change the store and read the widget. Time is moved by hand, through the manual loop for timers
 * and the preview clock for ages.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/PermissionRequestPolicy.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/IconButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MenuPicker.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/Overlays.hpp"
#include "VeskUI/Design/Views/SectionCard.hpp"
#include "VeskUI/Settings/SettingsTexts.hpp"
#include "VeskUI/Settings/Views/PermissionViews.hpp"
#include "VeskUI/Settings/Views/SettingsAboutSection.hpp"
#include "VeskUI/Settings/Views/SettingsDictationSection.hpp"
#include "VeskUI/Settings/Views/SettingsKeyboardSection.hpp"
#include "VeskUI/Settings/Views/SettingsLanguageSection.hpp"
#include "VeskUI/Settings/Views/SettingsPermissionsSection.hpp"
#include "VeskUI/Settings/Views/SettingsView.hpp"
#include "VeskUI/Snapshots/PreviewAppStore.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using enum PermissionStatus;

// The ids, 3554:FA09, are the ones the identities below reuse under other names, to show that a
// device is recognised by its ids.
const DeviceSummary settingsReceiver{0x3554, 0xFA09, "2.4G Wireless Receiver", "Vesk", "USB", true, true};
// The "&" in the name is there for the device menu, where Qt would take a single one as the mark
// of a shortcut.
const DeviceSummary settingsOtherBoard{0x1A2B, 0x00C3, "Office & Home Board", "Maker", "USB", true, false};

// Looks the source text up with the language set for this call alone. The result is a string of
// its own, made before the scope ends, so it can be compared after the language has gone back.
std::string translatedIn(AppLanguage language, std::string_view source) {
    const L10n::LanguageScope scope(language, {});
    return L10n::tr(source);
}

// Fixes the map from pages and slots to cards. The order inside a list matters too, as it is the
// order in which the cards are read.
TEST(SettingsPlacesTest, EachCardHasOnePageAndPlaceAndThePagesReadInSectionOrder) {
    using enum SettingsSection;
    EXPECT_EQ(sections(SettingsPage::keyboard), (std::vector{device, permissions, dictation}));
    EXPECT_EQ(sections(SettingsPage::keyboard, SettingsSlot::leading), (std::vector{device, permissions}));
    // A slot without cards gives an empty list, so a page can ask for each of its slots without
    // knowing which are filled.
    EXPECT_EQ(sections(SettingsPage::appearance, SettingsSlot::top), std::vector<SettingsSection>{});
    EXPECT_EQ(sections(SettingsPage::appearance, SettingsSlot::leading), (std::vector{appearance, language}));
    EXPECT_EQ(sections(SettingsPage::appearance, SettingsSlot::trailing), std::vector{keyboardColors});
    EXPECT_EQ(sections(SettingsPage::general, SettingsSlot::top), std::vector{configurationProblem});
    EXPECT_EQ(sections(SettingsPage::general, SettingsSlot::leading), std::vector{general});
    EXPECT_EQ(sections(SettingsPage::general, SettingsSlot::trailing), (std::vector{configuration, about}));
    // Adds up the cards of all pages: by the lists above 3 + 3 + 4 = 10, which must be the number
    // of sections. A section added to the enum but placed on no page, or placed on two, upsets the
    // sum.
    std::size_t placed = 0;
    for (SettingsPage page : allCases<SettingsPage>()) {
        placed += sections(page).size();
    }
    EXPECT_EQ(placed, enumCount<SettingsSection>);

    EXPECT_EQ(firstColumnWidth(SettingsPage::keyboard), 444);
    EXPECT_EQ(firstColumnWidth(SettingsPage::appearance), 310);
    // The appearance page goes without headings over its cards, while the general page has them.
    EXPECT_FALSE(showsSectionHeadings(SettingsPage::appearance));
    EXPECT_TRUE(showsSectionHeadings(SettingsPage::general));

    // Stored names are matched exactly, capitals included. A name that matches nothing gives no
    // value, which leaves it to the caller to choose a page.
    EXPECT_EQ(fromRaw<SettingsPage>("general"), SettingsPage::general);
    EXPECT_EQ(fromRaw<SettingsPage>("General"), std::nullopt);
    EXPECT_EQ(fromRaw<SettingsPage>(""), std::nullopt);
    EXPECT_EQ(fromRaw<SettingsSlot>("trailing"), SettingsSlot::trailing);
    EXPECT_EQ(fromRaw<SettingsSlot>("Top"), std::nullopt);
}

// The sidebar's rules as plain functions: which page is flagged for a given status, and where an
// arrow leads.
TEST(SettingsPlacesTest, TheSidebarFlagsMissingPermissionsAndAProblemAndItsArrowsStopAtTheEnds) {
    // The first field is input monitoring and the second accessibility, the reverse of the order
    // in which the permission card lists them.
    const AppStatus allGranted{granted, granted, true, false};
    const AppStatus inputDenied{denied, granted, true, false};
    // A permission still unknown counts as missing, as much as one that was denied.
    const AppStatus accessibilityPending{granted, unknown, true, false};
    using Rules = SettingsSidebarRules;
    // The last argument says whether the configuration has a problem. The keyboard page looks at
    // the permissions and passes over it, the general page does the opposite, and the appearance
    // page is flagged for neither. Each check therefore sets the one that should not count against
    // the page under test.
    EXPECT_FALSE(Rules::needsAttention(SettingsPage::keyboard, allGranted, true));
    EXPECT_TRUE(Rules::needsAttention(SettingsPage::keyboard, inputDenied, false));
    EXPECT_TRUE(Rules::needsAttention(SettingsPage::keyboard, accessibilityPending, false));
    EXPECT_FALSE(Rules::needsAttention(SettingsPage::appearance, inputDenied, true));
    EXPECT_TRUE(Rules::needsAttention(SettingsPage::general, allGranted, true));
    EXPECT_FALSE(Rules::needsAttention(SettingsPage::general, inputDenied, false));

    // A step past either end gives the same page back instead of wrapping round, so going down
    // from the last page stays there.
    EXPECT_EQ(Rules::stepped(SettingsPage::keyboard, -1), SettingsPage::keyboard);
    EXPECT_EQ(Rules::stepped(SettingsPage::keyboard, 1), SettingsPage::appearance);
    EXPECT_EQ(Rules::stepped(SettingsPage::appearance, 1), SettingsPage::general);
    EXPECT_EQ(Rules::stepped(SettingsPage::general, 1), SettingsPage::general);
    EXPECT_EQ(Rules::stepped(SettingsPage::general, -1), SettingsPage::appearance);
}

// Goes through the texts of the settings by their place in the enum and compares both translations
// with the table. A text missing from the registered tables would show here as its source.
TEST(SettingsTextsTest, EveryTextResolvesInEnglishAndSpanishThroughTheRegisteredTables) {
    // Registers the tables of the interface texts. It has to come before the first lookup.
    UIStrings::bootstrap();
    struct TextRow {
        std::string_view english;
        std::string_view spanish;
    };
    // In case order; the swatch of the desktop's colour and the swap's two rows name this desktop.
    const TextRow expected[] = {
        {"Settings", "Ajustes"},
        {"Appearance", "Apariencia"},
        {"Language", "Idioma"},
        {"General", "General"},
        {"Permissions", "Permisos"},
        {"Settings", "Configuración"},
        {"About", "Acerca de"},
        {"Keyboard", "Teclado"},
        {"Needs attention", "Necesita atención"},
        {"Ready-made looks", "Estilos listos"},
        {"Mode", "Modo"},
        {"Mac", "Mac"},
        {"Light", "Claro"},
        {"Dark", "Oscuro"},
        {"Accent colour", "Color de acento"},
        {"The system's colour", "El color del sistema"},
        {"Neon glow", "Brillo neón"},
        {"My keyboard's colours", "Colores de mi teclado"},
        {"Ready-made sets", "Conjuntos listos"},
        {"Same as the keyboard", "Igual que el teclado"},
        {"The keys in the drawing shine with the keyboard's lighting effect.",
         "Las teclas del dibujo brillan con el efecto de luz del teclado."},
        {"Body", "Cuerpo"},
        {"Keys", "Teclas"},
        {"Legends", "Leyendas"},
        {"Light", "Luz"},
        {"No light", "Sin luz"},
        {"Automatic", "Automático"},
        {"Behaviour", "Comportamiento"},
        {"Open at login", "Abrir al iniciar"},
        {"Knob notice", "Aviso de la perilla"},
        {"Colours change with the app in use", "Los colores cambian con la app en uso"},
        {"Colours change with the time of day", "Los colores cambian con la hora del día"},
        {"No keyboard chosen", "Ningún teclado elegido"},
        {"Change keyboard", "Cambiar de teclado"},
        {"Choose the keyboard", "Elegir el teclado"},
        {"No device found", "No se encontró ningún dispositivo"},
        {"Kestrune acts only on this keyboard", "Kestrune actúa solo en este teclado"},
        {"Alt and Win", "Alt y Win"},
        {"Windows mode", "Modo Windows"},
        {"Press Fn+W to put the R38 in Windows mode. In Mac mode, only 8 of the 12 F keys work.",
         "Pulsa Fn+W para poner el R38 en modo Windows. En modo Mac, solo funcionan 8 de las 12 teclas F."},
        {"Keyboard options → Alt and Win swapped", "Opciones de teclado → Alt y Win intercambiados"},
        {"Swap done", "Cambio hecho"},
        {"Swap needed", "Falta cambiar"},
        {"Win acts as Alt and Alt as Super, the order of a Mac keyboard.",
         "Win actúa como Alt y Alt como Super, el orden de un teclado Mac."},
        {"In your desktop's keyboard options, turn on “Alt and Win swapped” for the R38.",
         "En las opciones de teclado de tu escritorio, activa «Alt y Win intercambiados» para el R38."},
        {"To carry out each key's action", "Para ejecutar la acción de cada tecla"},
        {"To notice the R38's keys and knob", "Para detectar las teclas y la perilla del R38"},
        {"Import and export", "Importar y exportar"},
        {"Export", "Exportar"},
        {"Import", "Importar"},
        {"Choose where to save the Kestrune configuration.",
         "Elige dónde guardar la configuración de Kestrune."},
        {"Your current configuration will be replaced by the one in the chosen file.",
         "La configuración actual se reemplazará por la del archivo elegido."},
        {"Configuration exported to “%@”.", "Configuración exportada a «%@»."},
        {"Configuration imported from “%@”.", "Configuración importada de «%@»."},
        {"Give functions to the keys and knob of your VESK R38.",
         "Dale funciones a las teclas y a la perilla de tu VESK R38."},
        {"Support", "Apoyar"},
        {"Feedback", "Comentarios"},
        {"Website", "Sitio web"},
        {"Privacy", "Privacidad"},
        {"Terms", "Términos"},
        {"Help", "Ayuda"},
        {"Legal notices", "Avisos legales"},
        {"App: %@", "App: %@"},
        {"System: %@", "Sistema: %@"},
        {"Keyboard (VID:PID): %@", "Teclado (VID:PID): %@"},
        {"The keyboard goes back to its original functions until you open the app again.",
         "El teclado vuelve a sus funciones originales hasta que abras la app de nuevo."},
        {"Quit Kestrune?", "¿Salir de Kestrune?"},
        {"Quit", "Salir"},
    };
    // A text added to the enum without a row here stops the build. A row in the wrong place is not
    // caught by this count, but by the comparisons below, which pair row and text by index.
    static_assert(std::size(expected) == enumCount<SettingsText>);
    for (std::size_t index = 0; index < enumCount<SettingsText>; ++index) {
        // The enum's raw value is the Portuguese text itself, and it is also the key the
        // translations are found by. That is why the Portuguese lookup at the end of the loop must
        // give the source back unchanged.
        const std::string_view source = rawValue(allCases<SettingsText>()[index]);
        EXPECT_EQ(translatedIn(AppLanguage::english, source), expected[index].english) << source;
        EXPECT_EQ(translatedIn(AppLanguage::spanish, source), expected[index].spanish) << source;
        EXPECT_EQ(translatedIn(AppLanguage::portuguese, source), source);
    }
}

// The row takes its title from the configured identity and not from the device connected, so a
// keyboard that is absent can still be named.
TEST(SettingsKeyboardContentTest, TheKeyboardRowNamesTheKeyboardByItsStoredNameAndHexadecimalIDs) {
    UIStrings::bootstrap();
    const SettingsKeyboardRow receiver(DeviceIdentity{0x3554, 0xFA09, "Meu teclado"});
    EXPECT_EQ(receiver.title, "Meu teclado");
    EXPECT_EQ(receiver.subtitle, "3554:FA09");
    EXPECT_EQ(receiver.menuTitle, "Trocar de teclado");
    // Ids are padded to four hexadecimal digits each: 0x0A becomes 000A and 0x1 becomes 0001.
    EXPECT_EQ(SettingsKeyboardRow(DeviceIdentity{0x0A, 0x1, "Pad"}).subtitle, "000A:0001");

    // The checks above ran in Portuguese. From here to the end of the test the texts are in
    // English.
    const L10n::LanguageScope english(AppLanguage::english, {});
    // With no keyboard configured, the title and the menu's name change to an invitation to choose
    // one, and there are no ids to show below.
    const SettingsKeyboardRow none(std::nullopt);
    EXPECT_EQ(none.title, "No keyboard chosen");
    EXPECT_EQ(none.subtitle, std::nullopt);
    EXPECT_EQ(none.menuTitle, "Choose the keyboard");
    EXPECT_FALSE(none.hasKeyboard);

    EXPECT_EQ(SettingsDeviceMenu::itemTitle(settingsReceiver), "2.4G Wireless Receiver — 3554:FA09");
    // Same ids as the receiver, another name: the device still counts as the chosen one, so
    // renaming a keyboard does not lose its mark in the menu.
    const DeviceIdentity renamed{0x3554, 0xFA09, "Outro nome"};
    EXPECT_TRUE(SettingsDeviceMenu::isChosen(settingsReceiver, renamed));
    EXPECT_FALSE(SettingsDeviceMenu::isChosen(settingsOtherBoard, renamed));
    EXPECT_FALSE(SettingsDeviceMenu::isChosen(settingsReceiver, std::nullopt));
}

// Three states, two badges. When the state is unknown the row claims nothing and just says where
// the option is found.
TEST(SettingsKeyboardContentTest, TheSwapRowExplainsTheSwapOrHowToMakeItAndBadgesOnlyAKnownState) {
    UIStrings::bootstrap();
    const L10n::LanguageScope english(AppLanguage::english, {});
    const SettingsSwapPresentation swapped(ModifierSwapStatus::swapped);
    EXPECT_EQ(swapped.badge, SettingsSwapPresentation::Badge::swapped);
    EXPECT_EQ(swapped.badgeText, "Swap done");
    EXPECT_EQ(swapped.info, "Win acts as Alt and Alt as Super, the order of a Mac keyboard.");
    // Here the explanation turns into an instruction, since there is something left for the person
    // to do.
    const SettingsSwapPresentation notSwapped(ModifierSwapStatus::notSwapped);
    EXPECT_EQ(notSwapped.badge, SettingsSwapPresentation::Badge::notSwapped);
    EXPECT_EQ(notSwapped.badgeText, "Swap needed");
    EXPECT_EQ(notSwapped.info,
              "In your desktop's keyboard options, turn on “Alt and Win swapped” for the R38.");
    // No badge at all, which is not the same as "Swap needed": that would send a person to change
    // an option that may already be right.
    const SettingsSwapPresentation unknown(ModifierSwapStatus::unknown);
    EXPECT_EQ(unknown.badge, std::nullopt);
    EXPECT_EQ(unknown.info, "Keyboard options → Alt and Win swapped");
}

// The age is put into words by steps, so the values tried lie on both sides of each step.
TEST(SettingsKeyboardContentTest, TheBatteryRowWordsTheReadingsAgeOrWhyThereIsNone) {
    UIStrings::bootstrap();
    // A fixed moment, so that the ages come out the same on each run. It lies 500 000 hours after
    // the epoch.
    const auto now = std::chrono::system_clock::time_point(std::chrono::hours(500'000));
    // Builds the row for a reading of 80% taken the given time before now. A negative age puts the
    // reading in the future.
    const auto readAgo = [&](std::chrono::seconds age) {
        return SettingsBatteryPresentation(KeyboardBatteryStatus::reading({80, false, now - age}), false,
                                           now);
    };
    // Under 60 s the reading is recent, and from 60 s it is counted in minutes, rounded down: 3599
    // s is 59 minutes and 59 seconds and shows as 59 min. At 3600 s the count goes over to hours.
    EXPECT_EQ(readAgo(59s).subtitle, "Última leitura: agora há pouco");
    EXPECT_EQ(readAgo(60s).subtitle, "Última leitura: há 1 min");
    EXPECT_EQ(readAgo(3599s).subtitle, "Última leitura: há 59 min");
    EXPECT_EQ(readAgo(3600s).subtitle, "Última leitura: há 1 h");
    // A reading 30 s ahead of now, as happens when the system's clock is set back, is worded as
    // recent and not as a negative age.
    EXPECT_EQ(readAgo(-30s).subtitle, "Última leitura: agora há pouco");
    EXPECT_EQ(readAgo(60s).emptyReason, std::nullopt);

    // Without a reading, the flag decides the reason given. When it is true the keyboard can be
    // read, but through its receiver; when it is false this keyboard has no battery to be read.
    const SettingsBatteryPresentation readable(KeyboardBatteryStatus::noReading(), true, now);
    EXPECT_EQ(readable.subtitle, std::nullopt);
    EXPECT_EQ(readable.emptyReason, "Só dá para ler com o receptor 2.4G conectado");
    EXPECT_EQ(SettingsBatteryPresentation(KeyboardBatteryStatus::noReading(), false, now).emptyReason,
              "Bateria indisponível para este teclado");
}

// A press of "Ler a bateria agora" too soon after the last try reads nothing: the row says when it
// can, until then.
TEST(SettingsKeyboardContentTest, TheBatteryRowSaysWhenTheKeyboardCanBeReadAgain) {
    UIStrings::bootstrap();
    const auto now = std::chrono::system_clock::time_point(std::chrono::hours(500'000));
    // Read 30 s ago, so the first half of the subtitle stays "agora há pouco" and the cases differ
    // in the second half.
    const KeyboardBatteryStatus read = KeyboardBatteryStatus::reading({80, false, now - 30s});
    // Each case gives the time left until the next reading is allowed. From a minute up it is
    // rounded up to whole minutes, so 90 s shows as 2 min and the row never promises a reading too
    // early. Below a minute it is told in seconds, as with 40 s. At 0, or once the moment has
    // passed, the second half is left out.
    const struct {
        KeyboardBatteryStatus battery;
        std::chrono::seconds left;
        // With both halves present they are joined by " · ". In the last case there is no reading,
        // so the second half stands alone, with no separator before it.
        std::optional<std::string> subtitle;
    } cases[] = {
        {read, 90s, "Última leitura: agora há pouco · Dá para ler de novo em 2 min"},
        {read, 40s, "Última leitura: agora há pouco · Dá para ler de novo em 40 s"},
        {read, 0s, "Última leitura: agora há pouco"},
        {read, -5s, "Última leitura: agora há pouco"},
        {KeyboardBatteryStatus::noReading(), 60s, "Dá para ler de novo em 1 min"},
    };
    for (const auto& each : cases) {
        // Prints the seconds left with a failure, which tells the cases apart.
        SCOPED_TRACE(each.left.count());
        EXPECT_EQ(SettingsBatteryPresentation(each.battery, true, now, now + each.left).subtitle,
                  each.subtitle);
    }
}

// The settings over in-memory services, in a window of the main window's smallest size.
class SettingsViewsTest : public ::testing::Test {
protected:
    // This loop moves when a test moves it, so the timers that refresh the status, the devices and
    // the battery fire at exact moments without waiting.
    ManualExecutor mainLoop;
    SequenceUuidGenerator ids;
    // Built after the loop and the id generator, which it takes, and before the references and the
    // model below, which take their parts from it.
    PreviewAppStore preview = PreviewAppStore::make(sampleConfiguration(ids), mainLoop, ids);
    AppStore& store = *preview.store;
    PreviewServices& services = *preview.services;
    // Answers yes to each question at once, so an action that asks first goes through within the
    // same call.
    MainModel model{services, [](std::string, std::function<void(bool)> answer) { answer(true); }};
    // The last member, so it is destroyed first and takes the views it owns with it while the
    // store and the model still exist.
    QWidget window;

    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
        window.resize(1040, 747);
    }
    void TearDown() override {
        // Put back because it holds for the whole process, and the widgets left for deletion are
        // then deleted while the store they watch is alive.
        Animations::setInstant(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Gives the view to the window, which owns it from here on. The window is made active and not
    // just visible, since Qt gives the keyboard focus to a widget in an active window, and several
    // tests check who has it.
    template <class View> View& show(View* view) {
        view->setParent(&window);
        view->resize(window.size());
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // Runs what the view queued on the loop as it was shown, so that tests start from a
        // settled view.
        mainLoop.runUntilIdle();
        return *view;
    }

    // No section hosts are passed, so the cards that come from other areas are left to the view's
    // own handling.
    SettingsView& showSettings() { return show(new SettingsView(store.settingsArea(), model, {})); }

    // Takes accessibility first, as the permission card lists it, and puts it second in the
    // status. The remaining two fields say that the keyboard is connected and leave the last one
    // off.
    void setStatus(PermissionStatus accessibility, PermissionStatus inputMonitoring) {
        store.status.set({inputMonitoring, accessibility, true, false});
    }

    // What a screen reader would be given, read from the accessible interface and not from the
    // widget's own properties.
    static QString spoken(QWidget* widget, QAccessible::Text kind) {
        return QAccessible::queryAccessibleInterface(widget)->text(kind);
    }
    // The raw text of the items, in which Qt's "&&" for a visible "&" is not undone.
    static std::vector<QString> menuTitles(const QMenu& menu) {
        std::vector<QString> titles;
        for (const QAction* action : menu.actions()) {
            titles.push_back(action->text());
        }
        return titles;
    }
    // One value for each item, in menu order, so a second item left checked would show.
    static std::vector<bool> menuChecks(const QMenu& menu) {
        std::vector<bool> checks;
        for (const QAction* action : menu.actions()) {
            checks.push_back(action->isChecked());
        }
        return checks;
    }
};

// The sidebar works as one list: the arrows move page and focus together, and the ends take the
// key without moving.
TEST_F(SettingsViewsTest, TheArrowKeysStepThroughThePagesWithoutWrappingAndAreAlwaysConsumed) {
    SettingsView& view = showSettings();
    SettingsSidebar* sidebar = view.sidebar();
    const std::vector<SettingsSidebarRow*>& rows = sidebar->rows();
    EXPECT_TRUE(rows[0]->hasFocus());
    // Built by hand and not sent with keyClick(), since the test must look at the event
    // afterwards. At the first page there is nowhere to go up to, but the key must still be taken,
    // or Qt would pass it on to the parent widgets.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(rows[0], &up);
    EXPECT_TRUE(up.isAccepted());
    EXPECT_EQ(store.settingsPage.value(), SettingsPage::keyboard);

    // The focus goes with the page, so that the next press steps on from there.
    QTest::keyClick(rows[0], Qt::Key_Down);
    EXPECT_TRUE(rows[1]->hasFocus());
    QTest::keyClick(rows[1], Qt::Key_Down);
    EXPECT_TRUE(rows[2]->hasFocus());
    EXPECT_EQ(store.settingsPage.value(), SettingsPage::general);
    // The last page is already shown. This press goes to the sidebar itself instead of a row,
    // which has to handle it in the same way.
    QKeyEvent thirdDown(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(sidebar, &thirdDown);
    EXPECT_TRUE(thirdDown.isAccepted());
    EXPECT_EQ(store.settingsPage.value(), SettingsPage::general);
    EXPECT_EQ(view.pageView()->page(), SettingsPage::general);

    // A held key repeats its press.
    store.settingsPage.set(SettingsPage::keyboard);
    // Four presses from the first page, the last three marked as automatic repeats. Two of them
    // reach the general page and the other two stop there.
    for (int repeat = 0; repeat < 4; ++repeat) {
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), repeat > 0);
        QApplication::sendEvent(sidebar, &held);
    }
    EXPECT_EQ(store.settingsPage.value(), SettingsPage::general);
    // An arrow across the list is not the sidebar's to take. A new key event counts as accepted,
    // so it is ignored first: if it is accepted afterwards, the sidebar did it.
    QKeyEvent other(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    other.ignore();
    QApplication::sendEvent(sidebar, &other);
    EXPECT_FALSE(other.isAccepted());
}

// The flag has to reach both the eye and a screen reader, and follow the status while the sidebar
// is on screen.
TEST_F(SettingsViewsTest, TheSidebarMarksThePageThatNeedsAttentionAndSaysSo) {
    setStatus(granted, denied);
    SettingsView& view = showSettings();
    const std::vector<SettingsSidebarRow*>& rows = view.sidebar()->rows();
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_TRUE(rows[0]->needsAttention());
    EXPECT_EQ(spoken(rows[0], QAccessible::Name), "Teclado");
    EXPECT_EQ(spoken(rows[0], QAccessible::Value), "Precisa de atenção");
    // The page shown is reported as the checked one, so a reader can tell it from the other rows.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(rows[0])->state().checked);
    EXPECT_FALSE(rows[1]->needsAttention());
    // No problem yet on the general page, so its row has no value to read out.
    EXPECT_EQ(spoken(rows[2], QAccessible::Value), "");
    EXPECT_EQ(spoken(view.sidebar(), QAccessible::Name), "Ajustes");

    // The same row objects are asked again, with no new view made: they have to follow the store
    // by themselves.
    setStatus(granted, granted);
    EXPECT_FALSE(rows[0]->needsAttention());
    EXPECT_EQ(spoken(rows[0], QAccessible::Value), "");
    // A problem with the configuration flags the general page and leaves the appearance page
    // alone.
    store.configurationProblem.set(ConfigurationLoadProblem::Unreadable{"x"});
    EXPECT_TRUE(rows[2]->needsAttention());
    EXPECT_FALSE(rows[1]->needsAttention());

    // The language changes under a view already built, and the announcement is what makes it take
    // its texts again. The row is still flagged, so the value is there in the new language.
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    ThemeNotifier::shared().announce();
    EXPECT_EQ(spoken(rows[2], QAccessible::Value), "Necesita atención");
    EXPECT_EQ(spoken(rows[2], QAccessible::Name), "General");
}

// The whole row is the target, not just its title, and the press also moves the keyboard's place
// to it.
TEST_F(SettingsViewsTest, AClickOnARowShowsItsPageAndGivesTheRowTheFocus) {
    SettingsView& view = showSettings();
    // Showing the settings gives the focus to a row, so it is moved away first. Otherwise it would
    // not be clear that the click brought it.
    window.setFocus();
    SettingsSidebarRow* appearance = view.sidebar()->rows()[1];
    ASSERT_FALSE(appearance->hasFocus());
    // Far from the title, where the row is empty.
    QTest::mouseClick(appearance, Qt::LeftButton, {},
                      QPoint(appearance->width() - 4, appearance->height() / 2));
    EXPECT_EQ(store.settingsPage.value(), SettingsPage::appearance);
    EXPECT_TRUE(appearance->hasFocus());
    EXPECT_TRUE(appearance->isSelected());
    EXPECT_FALSE(view.sidebar()->rows()[0]->isSelected());

    // The page is already shown, so this click has nothing to change in the store, but it must
    // still bring the focus.
    window.setFocus();
    QTest::mouseClick(appearance, Qt::LeftButton);
    EXPECT_EQ(store.settingsPage.value(), SettingsPage::appearance);
    EXPECT_TRUE(appearance->hasFocus());
}

// Besides the arrows, a row can be reached with Tab and opened with the two keys that press a
// button.
TEST_F(SettingsViewsTest, EveryRowTakesTheFocusAndReturnOrSpaceOpensItsPage) {
    SettingsView& view = showSettings();
    const std::vector<SettingsSidebarRow*>& rows = view.sidebar()->rows();
    for (const SettingsSidebarRow* row : rows) {
        EXPECT_EQ(row->focusPolicy(), Qt::StrongFocus) << row->text().toStdString();
    }
    // The page goes back to the keyboard before each key, so the second key has to open the
    // general page by itself.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        store.settingsPage.set(SettingsPage::keyboard);
        rows[2]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(rows[2], key);
        EXPECT_EQ(store.settingsPage.value(), SettingsPage::general) << key;
        EXPECT_EQ(view.pageView()->page(), SettingsPage::general) << key;
        EXPECT_TRUE(rows[2]->hasFocus()) << key;
    }
}

// Changing the page builds a new page view instead of refilling the old one, so scroll position,
// column width and headings must all come from the new page.
TEST_F(SettingsViewsTest, APageIsMadeAnewAtTheTopWithItsOwnColumnWidthAndHeadings) {
    SettingsView& view = showSettings();
    EXPECT_EQ(view.pageView()->heading()->text(), "Teclado");
    EXPECT_EQ(view.pageView()->firstColumn()->width(), 444);
    // Scrolls the page that is about to be left, so that the 0 found on the next one shows that
    // the position was not carried over.
    view.pageView()->scroller()->verticalScrollBar()->setValue(40);

    store.settingsPage.set(SettingsPage::appearance);
    // The column gets its width when the layout's posted events are handled, so they are run
    // before it is measured.
    QApplication::processEvents();
    EXPECT_EQ(view.pageView()->page(), SettingsPage::appearance);
    EXPECT_EQ(view.pageView()->firstColumn()->width(), 310);
    EXPECT_FALSE(showsSectionHeadings(view.pageView()));
    EXPECT_EQ(view.pageView()->scroller()->verticalScrollBar()->value(), 0);
    ASSERT_NE(view.pageView()->findChild<SettingsLanguageSection*>(), nullptr);

    // Coming back has to restore the wider column, the headings and the cards of the keyboard
    // page.
    store.settingsPage.set(SettingsPage::keyboard);
    QApplication::processEvents();
    EXPECT_EQ(view.pageView()->firstColumn()->width(), 444);
    EXPECT_TRUE(showsSectionHeadings(view.pageView()));
    EXPECT_NE(view.pageView()->findChild<SettingsKeyboardSection*>(), nullptr);
    EXPECT_NE(view.pageView()->findChild<SettingsDictationSection*>(), nullptr);
}

// A problem with the configuration has to be seen, so it overrides the page last visited each time
// the settings are shown, and not just the first time.
TEST_F(SettingsViewsTest, OpeningWithAConfigurationProblemLandsOnTheGeneralPageEveryTime) {
    int problemCards = 0;
    SettingsSectionHosts hosts;
    // Makes a plain label in place of the card and counts how often the page asks for one. The
    // count is checked as at least 1, since the page may be built more than once on the way.
    hosts.configurationProblem = [&](const SettingsAreaAccess&, MainModel&) {
        ++problemCards;
        return new QLabel("problem");
    };
    store.configurationProblem.set(ConfigurationLoadProblem::NewerVersion{9});
    // Set to another page on purpose, before the view exists, so that landing on the general page
    // cannot come from the stored value.
    store.settingsPage.set(SettingsPage::appearance);
    SettingsView& view = show(new SettingsView(store.settingsArea(), model, hosts));
    EXPECT_EQ(store.settingsPage.value(), SettingsPage::general);
    EXPECT_GE(problemCards, 1);

    // The same view is hidden and shown again with the problem still there, after the page was
    // moved away in between.
    view.hide();
    store.settingsPage.set(SettingsPage::keyboard);
    view.show();
    EXPECT_EQ(store.settingsPage.value(), SettingsPage::general);

    // With the problem gone, showing the view respects the stored page again.
    store.configurationProblem.set(std::nullopt);
    view.hide();
    store.settingsPage.set(SettingsPage::keyboard);
    view.show();
    EXPECT_EQ(store.settingsPage.value(), SettingsPage::keyboard);
}

// The page moves the window only through the navigation the store gave it.
TEST_F(SettingsViewsTest, TheAboutCardPresentsTheHelpAndEscapeGoesBackToTheKeyboard) {
    // Both set before the view is shown, so that the general page, which holds the about card, is
    // the one built.
    store.mainArea.set(MainArea::settings);
    store.settingsPage.set(SettingsPage::general);
    SettingsView& view = showSettings();
    auto* about = view.pageView()->findChild<SettingsAboutSection*>();
    ASSERT_NE(about, nullptr);
    // The first link is the help. Pressing it asks for the main window and sets the help as
    // presented, without leaving the settings.
    QTest::mouseClick(about->linkButtons().front(), Qt::LeftButton);
    EXPECT_TRUE(store.isHelpPresented.value());
    EXPECT_EQ(services.showMainWindowCount, 1);
    EXPECT_EQ(store.mainArea.value(), MainArea::settings);

    // Escape leaves the settings by changing the main area alone, so the settings page keeps its
    // value.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(store.mainArea.value(), MainArea::keyboard);
    EXPECT_EQ(store.settingsPage.value(), SettingsPage::general) << "the page stays for the next visit";
}

// The status is polled, so a permission granted in the system's own settings appears here without
// the person doing anything. The polling has to stop once the view is hidden.
TEST_F(SettingsViewsTest, TheStatusIsReadAgainEveryOneAndAHalfSecondsWhileTheAreaIsShown) {
    SettingsView& view = showSettings();
    // The starting count is taken and not assumed, as showing the view may read the status more
    // than once.
    const int atShow = services.statusRefreshCount;
    EXPECT_GE(atShow, 1);
    mainLoop.advance(1500ms);
    EXPECT_EQ(services.statusRefreshCount, atShow + 1);
    // Tells the view that the app became active, without a real change of window. It reads at once
    // instead of waiting for the next tick, hence one more.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(services.statusRefreshCount, atShow + 2);
    // 3000 ms would hold two more readings if the timer still ran. The count staying the same
    // shows that hiding stopped it.
    view.hide();
    mainLoop.advance(3000ms);
    EXPECT_EQ(services.statusRefreshCount, atShow + 2);
}

TEST_F(SettingsViewsTest, TheDeviceMenuOffersTheConnectedDevicesAndKeepsTheConfiguredKeyboardOn) {
    // Listed in the opposite order to the one the menu should show, so the test fails if the menu
    // takes the list as it comes.
    services.devices = {settingsOtherBoard, settingsReceiver};
    Configuration configured = store.configuration.value();
    // The receiver's ids under an older name. The row shows this stored name, while the menu uses
    // the name the device reports and still finds it checked.
    configured.device = DeviceIdentity{0x3554, 0xFA09, "Nome antigo"};
    store.configuration.set(configured);
    auto& card = show(new SettingsKeyboardSection(store.settingsArea(), model));
    // Listing order: the likely keyboard with media keys first; "&" is not a shortcut mark.
    EXPECT_EQ(menuTitles(*card.deviceMenu()), (std::vector<QString>{"2.4G Wireless Receiver — 3554:FA09",
                                                                    "Office && Home Board — 1A2B:00C3"}));
    EXPECT_EQ(menuChecks(*card.deviceMenu()), (std::vector{true, false}));
    EXPECT_EQ(card.keyboardRow().title, "Nome antigo");
    EXPECT_EQ(card.deviceMenuButton()->accessibleName(), "Trocar de teclado");

    // Turning the configured keyboard's item off changes nothing.
    card.deviceMenu()->actions()[0]->trigger();
    // Triggering a checkable action turns its check off, so the card has to turn it on again: the
    // configured keyboard cannot be unchosen here, and nothing is saved.
    EXPECT_TRUE(card.deviceMenu()->actions()[0]->isChecked());
    EXPECT_TRUE(services.savedConfigurations.empty());

    // The action's address is kept to see whether the menu is filled again. While the devices stay
    // the same, the items must stay too, so that a menu held open is not emptied under the
    // pointer.
    QAction* before = card.deviceMenu()->actions()[0];
    mainLoop.advance(2s);
    EXPECT_EQ(card.deviceMenu()->actions()[0], before) << "the same list keeps the menu";

    // Another device replaces the configured one with a single save. The row now takes the name
    // the device reports, with its "&" single, since this is a label's text and not a menu's.
    card.deviceMenu()->actions()[1]->trigger();
    ASSERT_EQ(services.savedConfigurations.size(), 1U);
    EXPECT_EQ(store.configuration.value().device, settingsOtherBoard.identity());
    EXPECT_EQ(card.keyboardRow().title, "Office & Home Board");
    EXPECT_EQ(card.keyboardRow().subtitle, "1A2B:00C3");
    EXPECT_EQ(menuChecks(*card.deviceMenu()), (std::vector{false, true}));
}

// The configured keyboard and the connected devices are separate matters: the first is named from
// the configuration even when the list of devices is empty.
TEST_F(SettingsViewsTest, AKeyboardNotConnectedIsStillNamedAndNoDeviceLeavesOnlyTheNotice) {
    services.devices = {};
    setStatus(granted, granted);
    // The third field is the connection, so the permissions stay granted and the badge alone
    // changes.
    store.status.set({granted, granted, false, false});
    auto& card = show(new SettingsKeyboardSection(store.settingsArea(), model));
    EXPECT_EQ(card.keyboardRow().title, "2.4G Wireless Receiver");
    ASSERT_NE(card.connectionBadge(), nullptr);
    EXPECT_EQ(card.connectionBadge()->accessibleName(), "Desconectado");
    // An empty list leaves one item, which is disabled: it is a notice and not a choice.
    EXPECT_EQ(menuTitles(*card.deviceMenu()), std::vector<QString>{"Nenhum dispositivo encontrado"});
    EXPECT_FALSE(card.deviceMenu()->actions()[0]->isEnabled());

    store.status.set({granted, granted, true, false});
    EXPECT_EQ(card.connectionBadge()->accessibleName(), "Conectado");

    // With no keyboard configured there is nothing whose connection could be shown, so the badge
    // goes away altogether instead of reading "Desconectado".
    Configuration none = store.configuration.value();
    none.device = std::nullopt;
    store.configuration.set(none);
    EXPECT_EQ(card.connectionBadge(), nullptr);
    EXPECT_EQ(card.deviceMenuButton()->accessibleName(), "Escolher o teclado");
    EXPECT_EQ(card.swapPresentation().badge, std::nullopt) << "no keyboard, so the swap is unknown";
}

// The state of the swap is a plain answer of the service, with no notice when it changes, so the
// card has to ask again at the moments when it may have changed.
TEST_F(SettingsViewsTest, TheSwapIsAskedAgainOnShowOnAKeyboardChangeAndOnActivation) {
    services.modifierSwap = ModifierSwapStatus::notSwapped;
    auto& card = show(new SettingsKeyboardSection(store.settingsArea(), model));
    ASSERT_NE(card.swapBadge(), nullptr);
    EXPECT_EQ(card.swapBadge()->accessibleName(), "Falta trocar");

    // Changing the answer alone does nothing visible. Returning to the app is what makes the card
    // ask, as after a visit to the desktop's keyboard options.
    services.modifierSwap = ModifierSwapStatus::swapped;
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(card.swapBadge()->accessibleName(), "Troca feita");

    // This time the question comes from choosing another keyboard. An unknown answer has to remove
    // the badge left by the one before.
    services.modifierSwap = ModifierSwapStatus::unknown;
    store.device().chooseDevice(settingsOtherBoard);
    EXPECT_EQ(card.swapBadge(), nullptr);
    EXPECT_EQ(card.swapPresentation().info, "Opções de teclado → Alt e Win trocados");
}

// Covers the row without a reading, a press that asks for one, and a reading that arrives later
// and grows old on screen.
TEST_F(SettingsViewsTest, TheBatteryRowShowsTheLevelOrWhyNotAndReadsOnDemand) {
    auto& card = show(new SettingsKeyboardSection(store.settingsArea(), model));
    SettingsBatteryRow* battery = card.batteryRow();
    EXPECT_EQ(battery->presentation().emptyReason, "Só dá para ler com o receptor 2.4G conectado");
    // The press is passed on to the service, which here just counts it: no reading arrives until
    // the store is given one below.
    QTest::mouseClick(battery->readButton(), Qt::LeftButton);
    EXPECT_EQ(services.batteryRefreshCount, 1);
    EXPECT_EQ(battery->readButton()->accessibleName(), "Ler a bateria agora");

    // The age is counted from the store's own clock and not the system's, so that the test can
    // move it.
    store.battery.set(KeyboardBatteryStatus::reading({70, false, store.clock().wallNow() - 30s}));
    EXPECT_EQ(card.batteryRow()->presentation().subtitle, "Última leitura: agora há pouco");
    EXPECT_EQ(card.batteryRow()->presentation().emptyReason, std::nullopt);
    // Two clocks are moved: this one makes the reading older, and the loop below fires the timer
    // that words it again. The reading was 30 s old, and 30 + 90 = 120 s shows as 2 min.
    preview.clock->advance(90s);
    mainLoop.advance(SettingsBatteryRow::refreshInterval);
    EXPECT_EQ(card.batteryRow()->presentation().subtitle, "Última leitura: há 2 min");
}

// The rules for a row: a button while the permission is not granted, and the hint when it was
// denied but not while it is unknown. The button for input monitoring works only once
// accessibility is granted.
TEST_F(SettingsViewsTest, EachPermissionRowShowsItsStateAButtonWhileMissingAndTheHintWhileDenied) {
    // The two states given and what each row should then show. The enabled flag matters just where
    // the input row has a button.
    struct PermissionCase {
        PermissionStatus accessibility;
        PermissionStatus inputMonitoring;
        bool accessibilityButton, inputButton, inputButtonEnabled;
        bool accessibilityHint, inputHint;
    };
    const PermissionCase cases[] = {
        {granted, granted, false, false, false, false, false},
        {denied, unknown, true, true, false, true, false},
        {granted, denied, false, true, true, false, true},
        {unknown, unknown, true, true, false, false, false},
    };
    auto& card = show(new SettingsPermissionsSection(store.status, store.services()));
    for (const PermissionCase& test : cases) {
        setStatus(test.accessibility, test.inputMonitoring);
        // Asked again for each case, since buttons and hints come and go with the status.
        const std::vector<SettingsPermissionsSection::Row>& rows = card.rows();
        ASSERT_EQ(rows.size(), 2U);
        EXPECT_EQ(rows[0].permission, AppPermission::accessibility);
        EXPECT_EQ(rows[0].badge->presentation().status, test.accessibility);
        EXPECT_EQ(rows[1].badge->presentation().status, test.inputMonitoring);
        EXPECT_EQ(rows[0].grant != nullptr, test.accessibilityButton);
        EXPECT_EQ(rows[1].grant != nullptr, test.inputButton);
        // There is no button once the permission is granted, so its state is looked at only where
        // there is one.
        if (rows[1].grant != nullptr) {
            EXPECT_EQ(rows[1].grant->isEnabled(), test.inputButtonEnabled);
        }
        EXPECT_EQ(rows[0].staleGrantHint != nullptr, test.accessibilityHint);
        EXPECT_EQ(rows[1].staleGrantHint != nullptr, test.inputHint);
        if (rows[1].staleGrantHint != nullptr) {
            EXPECT_EQ(rows[1].staleGrantHint->text(), qTranslated(PermissionRequestPolicy::staleGrantHint));
        }
    }
    // With both denied, a press on the accessibility row must ask for that permission alone.
    setStatus(denied, denied);
    QTest::mouseClick(card.rows()[0].grant, Qt::LeftButton);
    EXPECT_EQ(services.requestedPermissions, std::vector{AppPermission::accessibility});
}

// The picker holds the stored choice, which may be to follow the system, and that is not the same
// as the language the app ends up using.
TEST_F(SettingsViewsTest, TheLanguagePickerWritesTheChoiceOnceAndNamesTheLanguagesInThemselves) {
    auto& card = show(new SettingsLanguageSection(store.settings()));
    ASSERT_EQ(store.configuration.value().language, AppLanguage::system);
    EXPECT_EQ(card.picker()->current()->title, "Automático");
    EXPECT_EQ(card.picker()->current()->mark.text, "globe");
    // The languages are named each in itself, so that a person can find their own whatever
    // language the app is in. Just the automatic choice is translated.
    EXPECT_EQ(menuTitles(*card.picker()->menu()),
              (std::vector<QString>{"Automático", "Português", "English", "Español"}));

    // Index 2 is English. The choice is saved once, and the picker's mark changes from the globe
    // to the language's letters.
    card.picker()->menu()->actions()[2]->trigger();
    EXPECT_EQ(store.configuration.value().language, AppLanguage::english);
    EXPECT_EQ(services.savedConfigurations.size(), 1U);
    EXPECT_EQ(card.picker()->current()->mark.text, "EN");
    // The same item again asks for what is already stored, so the number of saves stays at 1.
    card.picker()->menu()->actions()[2]->trigger();
    EXPECT_EQ(services.savedConfigurations.size(), 1U);
}

// Allowing the servers needs a yes, so the press opens a question and changes nothing else.
// Turning them off needs none and is stored at once.
TEST_F(SettingsViewsTest, TurningTheServersOnAsksFirstAndTurningThemOffDoesNot) {
    auto& card = show(new SettingsDictationSection(store.settings()));
    ASSERT_FALSE(store.configuration.value().dictationAllowsServers);
    QTest::mouseClick(card.serversSwitch(), Qt::LeftButton);
    ASSERT_TRUE(card.isAskingAboutServers());
    // The switch must not run ahead of the answer: while the question is open the configuration
    // still says no.
    EXPECT_FALSE(card.serversSwitch()->isChecked()) << "the switch shows the configuration";
    // Cancelling has to leave no trace: no save, and the switch still off.
    QTest::mouseClick(card.consent()->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(card.isAskingAboutServers());
    EXPECT_TRUE(services.savedConfigurations.empty());
    EXPECT_FALSE(card.serversSwitch()->isChecked());

    // Asked again from the start, as the earlier refusal is not remembered as an answer.
    QTest::mouseClick(card.serversSwitch(), Qt::LeftButton);
    ASSERT_TRUE(card.isAskingAboutServers());
    QTest::mouseClick(card.consent()->confirmButton(), Qt::LeftButton);
    EXPECT_TRUE(store.configuration.value().dictationAllowsServers);
    EXPECT_TRUE(card.serversSwitch()->isChecked());

    QTest::mouseClick(card.serversSwitch(), Qt::LeftButton);
    EXPECT_FALSE(card.isAskingAboutServers());
    EXPECT_FALSE(store.configuration.value().dictationAllowsServers);
    // Two saves in all: the consent and the turning off. The cancelled question added none.
    EXPECT_EQ(services.savedConfigurations.size(), 2U);

    QTest::mouseClick(card.tidySwitch(), Qt::LeftButton);
    EXPECT_FALSE(store.configuration.value().dictationCleansText);
    // Index 0 is the choice without a language of its own, stored as no value, and Portuguese
    // comes right after it.
    card.languagePicker()->menu()->actions()[1]->trigger();
    EXPECT_EQ(store.configuration.value().dictationLanguage, DictationLanguage::portuguese);
    card.languagePicker()->menu()->actions()[0]->trigger();
    EXPECT_EQ(store.configuration.value().dictationLanguage, std::nullopt);
}

// Leaving with the question open counts as no answer, and the servers stay off.
TEST_F(SettingsViewsTest, LeavingThePageDropsAnOpenServersQuestionUnanswered) {
    SettingsView& view = showSettings();
    auto* card = view.pageView()->findChild<SettingsDictationSection*>();
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card->serversSwitch(), Qt::LeftButton);
    ASSERT_TRUE(card->isAskingAboutServers());
    // A guarded pointer, which Qt sets to null when the object is deleted, so it can be asked
    // about after the page that opened the question has gone.
    QPointer<WindowConfirmation> question = card->consent();
    store.settingsPage.set(SettingsPage::general);
    // Deletes what was left to deleteLater() by the change of page, as no event loop runs here to
    // do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Either outcome will do, deleted or hidden: what matters is that no question stays on screen
    // over a page it does not belong to.
    EXPECT_TRUE(question.isNull() || question->isHidden());
    EXPECT_FALSE(store.configuration.value().dictationAllowsServers);
    EXPECT_TRUE(services.savedConfigurations.empty());
}

} // namespace
} // namespace kestrune
