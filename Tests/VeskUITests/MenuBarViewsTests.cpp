/*
 * Drives the menu bar panel with clicks, keys and store changes, then reads back its callouts,
 * header badge, buttons and context rows. Changes enter through the fixture's store, and the panel
 * sees them through a MenuBarStore built on the same runtime. Its commands come out as calls
 * recorded in services or as values in the store. Parts are found by type or by accessible name,
 * so the Portuguese texts are themselves under test, and the lookup helpers first clear away
 * widgets that wait for deletion.
 */
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/Callout.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/StatusLamp.hpp"
#include "VeskUI/Device/Views/StatusBadge.hpp"
#include "VeskUI/MenuBar/MenuBarStore.hpp"
#include "VeskUI/MenuBar/Views/MenuBarContentView.hpp"
#include "VeskUI/MenuBar/Views/MenuBarContextCard.hpp"
#include "VeskUI/Routines/Views/RoutineMark.hpp"
#include "VeskUI/Settings/Views/PermissionViews.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

class MenuBarViewsTest : public AppStoreTest {
protected:
    // Shares the runtime, services and clocks with the fixture's store, so both see one state. The
    // help callback captures the fixture and runs when the panel's help button is pressed.
    MenuBarStore menuBar{runtime(), services, ids, {mainLoop, mainLoop.clock(), keyClock, calendar}, [this] {
                             store->presentHelp();
                         }};

    void SetUp() override {
        UIStrings::bootstrap();
        // This switch is static and outlives the fixture, so TearDown has to turn it off again or
        // later tests would run without animations.
        Animations::setInstant(true);
        AppStatus status;
        status.accessibility = PermissionStatus::granted;
        status.inputMonitoring = PermissionStatus::granted;
        status.isDeviceConnected = true;
        store->status.set(status);
    }
    void TearDown() override { Animations::setInstant(false); }

    Instant now() const { return mainLoop.clock().wallNow(); }
    void read(std::int64_t percent, bool isCharging, std::chrono::seconds ago = 0s) {
        store->battery.set(KeyboardBatteryStatus::reading({percent, isCharging, now() - ago}));
    }
    void changeStatus(const std::function<void(AppStatus&)>& change) { store->status.modify(change); }

    // What the panel shows now: the old parts a rebuild left go first.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static QStringList calloutTitles(const QWidget& panel) {
        // A callout that waits for deletion is still a child of the panel, and findChildren would
        // list it beside its successor.
        settle();
        QStringList titles;
        for (const Callout* callout : panel.findChildren<Callout*>()) {
            // Takes the first label inside the callout as its title, so each callout must hold at
            // least one label, with the title ahead of any other text.
            titles.append(callout->findChild<QLabel*>()->text());
        }
        return titles;
    }

    // Searches by the name a screen reader speaks, not by visible text. Gives null when no button
    // has that name, so a lookup passed straight on to a click relies on the button being there.
    static QAbstractButton* button(const QWidget& panel, const QString& name) {
        settle();
        for (QAbstractButton* candidate : panel.findChildren<QAbstractButton*>()) {
            if (candidate->accessibleName() == name) {
                return candidate;
            }
        }
        return nullptr;
    }

    static QString badge(const QWidget& panel) {
        settle();
        // The panel must hold a badge, as the result of the search is used without a check.
        return panel.findChild<StatusBadge*>()->title();
    }

    Routine routine(const std::string& name, std::size_t steps) {
        Routine made{.id = ids.next(), .name = name};
        // The steps are equal waits, since the tests look just at how many there are. Zero gives a
        // routine with no steps.
        made.steps.assign(steps, RoutineStep::Wait{1});
        return made;
    }
};

TEST_F(MenuBarViewsTest, CalloutsShowWhatNeedsAttentionInOrder) {
    MenuBarContentView panel(menuBar);
    EXPECT_EQ(calloutTitles(panel), QStringList());
    EXPECT_EQ(badge(panel), "Ativo");

    // Unknown counts as missing just as denied does, so both permissions get a callout below.
    changeStatus([](AppStatus& status) {
        status.accessibility = PermissionStatus::denied;
        status.inputMonitoring = PermissionStatus::unknown;
        status.isPaused = true;
    });
    store->runtime().reportLastingFailure("Não consegui salvar a configuração.");
    store->configurationProblem.set(ConfigurationLoadProblem::Unreadable{"broken"});
    read(8, false);
    // The order is part of the check: permissions, the failure, the configuration, the battery,
    // and the pause last.
    EXPECT_EQ(
        calloutTitles(panel),
        (QStringList{"Falta permitir: Permissão para digitar", "Falta permitir: Permissão do receptor",
                     "Não consegui salvar a configuração.", "Usando a configuração padrão; nada é salvo",
                     "Bateria do teclado quase no fim: 8%", "As teclas estão com a função original"}));
    // Missing permissions outrank the pause in the header.
    EXPECT_EQ(badge(panel), "Faltam permissões");
    for (const Callout* callout : panel.findChildren<Callout*>()) {
        // Comparing two booleans with NE demands that exactly one is true, so a callout has a
        // trailing control exactly when its title matches. For the battery callout the control is
        // null (true) and no title test matches (false), which passes.
        EXPECT_NE(callout->trailing() == nullptr,
                  callout->findChild<QLabel*>()->text().startsWith("Falta permitir") ||
                      callout->findChild<QLabel*>()->text().contains("configuração"));
    }
    // Each permission its own grant button; the receiver's waits for the typing one.
    const QList<PermissionGrantButton*> grants = panel.findChildren<PermissionGrantButton*>();
    // Guards the two indexed reads that follow.
    ASSERT_EQ(grants.size(), 2);
    EXPECT_TRUE(grants[0]->isEnabled());
    EXPECT_FALSE(grants[1]->isEnabled());

    // Dismissing takes away the failure alone: six callouts become five, and the one about the
    // configuration stays.
    QTest::mouseClick(button(panel, "Dispensar aviso"), Qt::LeftButton);
    EXPECT_EQ(store->failureNotice.value(), std::nullopt);
    EXPECT_EQ(calloutTitles(panel).size(), 5);
    EXPECT_TRUE(calloutTitles(panel).contains("Usando a configuração padrão; nada é salvo"));

    // A passing notice is the window's toast; charging silences the battery.
    store->runtime().setFailureMessage("Algo falhou.");
    read(8, true);
    store->configurationProblem.set(std::nullopt);
    changeStatus(
        [](AppStatus& status) { status.accessibility = status.inputMonitoring = PermissionStatus::granted; });
    EXPECT_EQ(calloutTitles(panel), QStringList{"As teclas estão com a função original"});
    // With both permissions granted, nothing outranks the pause in the header any more.
    EXPECT_EQ(badge(panel), "Pausado");
    // The same kind of reading off the charger speaks again, and it goes ahead of the pause
    // callout.
    read(15, false);
    EXPECT_EQ(calloutTitles(panel).front(), "Bateria do teclado fraca: 15%");
}

TEST_F(MenuBarViewsTest, CommandsPauseResumeAndOpenHelpInTheWindow) {
    MenuBarContentView panel(menuBar);
    QAbstractButton* pause = button(panel, "Pausar: o teclado volta às funções originais");
    ASSERT_NE(pause, nullptr);
    QTest::mouseClick(pause, Qt::LeftButton);
    // One click both reaches the services and changes the panel; the test sets no status itself.
    EXPECT_EQ(services.pausedCalls, std::vector{true});
    EXPECT_EQ(calloutTitles(panel), QStringList{"As teclas estão com a função original"});
    // Looked up afresh, because the command has another accessible name once paused.
    QAbstractButton* resume = button(panel, "Retomar o Kestrune");
    ASSERT_NE(resume, nullptr);
    EXPECT_EQ(panel.findChild<QWidget*>("commandWord")->property("word").toString(), "Retomar");
    QTest::mouseClick(resume, Qt::LeftButton);
    EXPECT_EQ(services.pausedCalls, (std::vector{true, false}));
    EXPECT_EQ(calloutTitles(panel), QStringList());

    // Help raises its flag before the window opens, so the window opens on it; pressed again, the
    // flag stays and the window comes forward.
    std::vector<bool> helpWhenShown;
    // Records the help flag at the moment the window is asked to open. Had the flag been raised
    // after that, the first entry would be false. The third click just opens the window, and finds
    // the flag still up because nothing lowered it.
    services.onShowMainWindow = [&] { helpWhenShown.push_back(store->isHelpPresented.value()); };
    QTest::mouseClick(button(panel, "Ajuda"), Qt::LeftButton);
    QTest::mouseClick(button(panel, "Ajuda"), Qt::LeftButton);
    QTest::mouseClick(button(panel, "Abrir a janela do Kestrune"), Qt::LeftButton);
    EXPECT_EQ(helpWhenShown, (std::vector{true, true, true}));
    EXPECT_EQ(services.mainWindowShows, 3);
}

TEST_F(MenuBarViewsTest, ShowingAsksForTheBatteryAndControlQQuits) {
    MenuBarContentView panel(menuBar);
    panel.show();
    panel.activateWindow();
    // Activation is asynchronous, and key input needs an active window, so the test stops here if
    // it never comes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    EXPECT_EQ(services.batteryRefreshes, 1);
    // Puts the focus on a button, so that the shortcut is tried while a control inside the panel
    // holds it.
    button(panel, "Ajuda")->setFocus();
    QTest::keyClick(&panel, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(services.quits, 1);
    panel.hide();
    panel.show();
    // Each showing asks anew, not just the first one.
    EXPECT_EQ(services.batteryRefreshes, 2);
}

TEST_F(MenuBarViewsTest, RoutinesRunOneAtATimeAndABusyStartIsAPassingNotice) {
    MenuBarContentView panel(menuBar);
    settle();
    // Without routines the card is absent, not empty.
    EXPECT_EQ(panel.findChild<MenuBarRoutinesCard*>(), nullptr);
    store->apply([&](Configuration configuration) {
        for (int number = 1; number <= 6; ++number) {
            // The first routine gets one step and the others none, which covers both the singular
            // and the plural text.
            configuration.routines.push_back(routine(fmt::format("Rotina {}", number), number == 1 ? 1 : 0));
        }
        configuration.routines.front().emoji = "☕️";
        return configuration;
    });
    settle();
    ASSERT_NE(panel.findChild<MenuBarRoutinesCard*>(), nullptr);
    QStringList lines;
    for (const QLabel* label : panel.findChild<MenuBarRoutinesCard*>()->findChildren<QLabel*>()) {
        lines.append(label->text());
    }
    // Six routines less the five shown leaves one for the summary line, so the sixth name must not
    // appear.
    EXPECT_TRUE(lines.contains("e mais 1 na janela do Kestrune"));
    EXPECT_FALSE(lines.contains("Rotina 6"));
    EXPECT_TRUE(lines.contains("1 passo") && lines.contains("0 passos"));
    // Each routine's own mark: the emoji where it has one, else the routine symbol.
    const QList<RoutineMark*> marks = panel.findChild<MenuBarRoutinesCard*>()->findChildren<RoutineMark*>();
    ASSERT_EQ(marks.size(), 5);
    EXPECT_EQ(marks[0]->emoji(), "☕️");
    EXPECT_EQ(marks[1]->emoji(), std::nullopt);

    // Copies, so they stay valid when the configuration in the store is replaced.
    const Routine first = store->configuration.value().routines[0];
    const Routine second = store->configuration.value().routines[1];
    QTest::mouseClick(button(panel, "Executar a rotina Rotina 1"), Qt::LeftButton);
    ASSERT_EQ(services.routinesRun.size(), 1u);
    // The services merely recorded the start, so the test marks the routine as running itself.
    // That disables the other routines and gives the panel a stop button.
    store->routines().runs().setRunning(first.id);
    EXPECT_FALSE(button(panel, "Executar a rotina Rotina 2")->isEnabled());
    QTest::mouseClick(button(panel, "Parar a rotina"), Qt::LeftButton);
    EXPECT_EQ(services.routineCancels, 1);

    // The runner was busy after all: the window's toast says so, the panel does not.
    services.routineOutcome = RoutineStartOutcome::busy("Rotina 1");
    // With no run marked the buttons work again, so the click reaches the services and meets the
    // busy answer.
    store->routines().runs().setRunning(std::nullopt);
    QTest::mouseClick(button(panel, "Executar a rotina Rotina 2"), Qt::LeftButton);
    EXPECT_EQ(store->failureNotice.value(),
              (FailureNotice{"A rotina “Rotina 1” ainda está rodando.", false}));
    EXPECT_EQ(calloutTitles(panel), QStringList());
    // The start was still requested; the refusal came from the services, not from the panel.
    EXPECT_EQ(services.routinesRun.back(), second);
}

TEST_F(MenuBarViewsTest, ContextRowsFollowTheStore) {
    MenuBarContextCard card(menuBar);
    const QStringList start = card.rowNames();
    // At first there is a row for the app with its profile and one for the knob mode. A battery
    // row comes third once there is a reading.
    ASSERT_EQ(start.size(), 2);
    EXPECT_EQ(start[0], "Nenhum app em primeiro plano, Perfil de todos os apps");
    EXPECT_TRUE(start[1].endsWith(", Modo do knob")) << start[1].toStdString();

    store->frontmostApp.set(editorApp);
    read(64, false, 5min);
    card.show();
    settle();
    EXPECT_EQ(card.rowNames()[0], "Editor, Perfil Editor");
    EXPECT_EQ(card.rowNames()[2], "Bateria do teclado, há 5 min");
    // The reading's age moves on while the card stays open.
    mainLoop.advance(60s);
    // Sixty seconds turn an age of five minutes into six, with no new reading and no change in the
    // store.
    EXPECT_EQ(card.rowNames()[2], "Bateria do teclado, há 6 min");

    changeStatus([](AppStatus& status) { status.isDeviceConnected = false; });
    store->device().setDeviceNickname("Escritório");
    settle();
    // The disconnected keyboard goes by its nickname and takes the last row.
    EXPECT_EQ(card.rowNames().back(), "Escritório desconectado, Volta sozinho ao reconectar");

    // The colour rows show only while something decides the colours.
    ASSERT_EQ(card.rowNames().size(), 4);
    store->keyLights().setKeyColorsFollowApp(true);
    settle();
    // The four rows so far are the app, the knob mode, the battery and the keyboard. The colour
    // rows go in before the keyboard's row, which therefore stays last.
    EXPECT_GT(card.rowNames().size(), 4) << card.rowNames().join(" | ").toStdString();
    EXPECT_EQ(card.rowNames().back(), "Escritório desconectado, Volta sozinho ao reconectar");
}

} // namespace
} // namespace kestrune
