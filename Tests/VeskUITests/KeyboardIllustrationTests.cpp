/*
 * Drives the on-screen keyboard as a user would, with clicks, keys, pointer and focus, and checks
 * the store's selection, the accessible texts and the painted pixels. The fixture prepares a
 * configuration, builds a shown drawing over the same store and model that the tests change, and
 * the tests then read back what the drawing did with it. Work queued on the loop has to be run
 * with mainLoop before its result is checked. Instant animations, the published theme and deferred
 * pictures are settings shared by the whole process, so a test that changes one puts it back for
 * the tests after it.
 */
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/ThemeResolver.hpp"
#include "VeskUI/Design/ThemeState.hpp"
#include "VeskUI/Design/Views/Card.hpp"
#include "VeskUI/Design/Views/DeferredPictures.hpp"
#include "VeskUI/KeyColors/KeyColorNames.hpp"
#include "VeskUI/Keyboard/KeycapStyle.hpp"
#include "VeskUI/Keyboard/Views/KeyboardIllustration.hpp"
#include "VeskUI/Keyboard/Views/KeyboardStage.hpp"
#include "VeskUI/Lights/Simulation/SimulationClock.hpp"
#include "VeskUI/Lights/Views/LightsPreviewSeal.hpp"

#include <QAbstractAnimation>
#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

// Runs the toolkit's animations on a clock the test moves, while it lives.
class ManualAnimationClock final : public QAnimationDriver {
public:
    // Animations are made to take time before the driver goes in, since instant ones would leave
    // nothing to tick. Only one driver can be installed at a time, so two of these clocks must not
    // live together.
    ManualAnimationClock() {
        Animations::setInstant(false);
        install();
    }
    // Only the driver is taken out. Animations stay non-instant, the same value the other tests
    // here put back when they end.
    ~ManualAnimationClock() override { uninstall(); }

    // Ticks in frames of 5 ms, as a screen would: an animation just started joins the toolkit's
    // timer over the next turns of the loop, so the first frame or two may pass it by.
    void pass(std::chrono::milliseconds time) {
        // 40 ms makes eight ticks. A time that is no multiple of 5 is rounded up: 12 ms makes
        // three ticks, 15 ms in all; zero makes none.
        for (qint64 frame = 0; frame < time.count(); frame += 5) {
            // Animations join the timer through posted events, so these are delivered before each
            // tick; otherwise a new animation would never start to move.
            QCoreApplication::sendPostedEvents();
            elapsed_ += 5;
            QAnimationDriver::advance();
        }
    }
    qint64 elapsed() const override { return elapsed_; }

protected:
    // The toolkit stops the timer between animations; each run counts from its own start.
    void start() override {
        // Reset before the base class announces the start, so that the time left from the last run
        // is not counted into the new one, which would make its animations leap ahead.
        elapsed_ = 0;
        QAnimationDriver::start();
    }

private:
    // Milliseconds ticked since the last start, moved only by pass(); real time has no part in it.
    qint64 elapsed_ = 0;
};

// Starts each test with a disconnected keyboard drawn in the functions view, with a problem on F6
// and a red F2, so that both can be checked without further setting up.
class KeyboardIllustrationTest : public AppStoreTest {
protected:
    KeyboardIllustrationTest() {
        // Both edits go in as one change: the colour is set on the result of the first, not on the
        // original, or F6's action would be lost.
        store->apply([&](const Configuration& configuration) {
            Configuration changed =
                settingAction(configuration, Action::runShortcut("Nowhere"), KeyControl::f6, globalID);
            return settingKeyColor(changed, KeyColor{255, 0, 0}, KeyControl::f2, globalID);
        });
        // The model needs the list of shortcuts to tell that "Nowhere" is not among them; the list
        // arrives through the loop, hence the run before the drawing is built.
        model.reloadShortcuts();
        mainLoop.runUntilIdle();
        drawing =
            std::make_unique<KeyboardIllustration>(store->profiles(), store->keyLights(), model, metrics);
        // Shown because a hidden drawing jumps to its end states instead of animating, and cannot
        // take the focus.
        drawing->show();
    }

    // The placement must be a button in the view now shown: keyButton gives null for a passive key
    // in the functions view, and the callers use the result unchecked. The interface belongs to
    // the toolkit, so nobody here deletes it.
    QAccessibleInterface* accessible(std::string_view placementID) const {
        return QAccessible::queryAccessibleInterface(drawing->keyButton(placementID));
    }

    // The Win key's placement.
    static std::string winKey() {
        // The key is searched for by its role, so the tests do not depend on where the layout puts
        // it.
        for (const KeyPlacement& placement : KeyboardLayout::r38().passiveKeys()) {
            if (placement.spec.pcModifier == PCModifierKey::win) {
                return placement.id;
            }
        }
        return {};
    }

    // The keyboard shows `settings`; the drawing shows the lights view on the effects tab.
    void showEffects(const LightsSettings& settings) {
        // The load's answer comes through the loop, so the settings are in the store before the
        // view and the tab are switched.
        services.lights = KeyboardLightsState{LightsStatus::connected(), settings, {}};
        store->lights().load();
        mainLoop.runUntilIdle();
        store->keyboardView.set(KeyboardView::lights);
        store->lightsSection.set(LightsSection::effects);
    }

    // The colour painted on a key's face, beside its legend.
    QColor faceColor(std::string_view placementID) const {
        // The point lies 22% across and 30% down the key, clear of the centred part of the cap.
        // The grabbed image counts device pixels, so at a ratio of 2 a point at (50, 40) is read
        // at (100, 80).
        const QImage image = drawing->grab().toImage();
        const QRect key = drawing->keyButton(placementID)->geometry();
        const QPointF beside = key.topLeft() + QPointF(key.width() * 0.22, key.height() * 0.3);
        return image.pixelColor((beside * image.devicePixelRatio()).toPoint());
    }

    // Each question the model asks is answered yes at once, so no test waits on a confirmation.
    MainModel model{services, [](std::string, std::function<void(bool)> answer) { answer(true); }};
    KeyboardMetrics metrics{30, KeyboardLayout::r38().width(), KeyboardLayout::r38().height()};
    // Declared last, so it is destroyed first, while the model and metrics it was built with still
    // exist.
    std::unique_ptr<KeyboardIllustration> drawing;
};

TEST_F(KeyboardIllustrationTest, InTheFunctionsViewAClickSelectsAKeyOrTheKnobAndPassiveKeysTakeNone) {
    // The widget leaves 27 points on each side of the drawing: 27 + 507 + 27 = 561 across and 27 +
    // 219 + 27 = 273 down.
    EXPECT_EQ(drawing->drawingRect(), QRectF(27, 27, 507, 219));
    EXPECT_EQ(drawing->size(), QSize(561, 273));
    // A passive key has no button at all in this view, rather than a disabled one.
    EXPECT_EQ(drawing->keyButton("r1-0"), nullptr);
    QTest::mouseClick(drawing->keyButton("f5"), Qt::LeftButton);
    EXPECT_EQ(store->selectedControl.value(), ControlID::key(KeyControl::f5));
    EXPECT_TRUE(accessible("f5")->state().selected);
    EXPECT_FALSE(accessible("f4")->state().selected);
    // Neither a second click nor Shift toggles or extends the selection here; that belongs to the
    // lights view.
    QTest::mouseClick(drawing->keyButton("f5"), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(store->selectedControl.value(), ControlID::key(KeyControl::f5));

    // The knob stands for several controls; a click on it picks its rotation.
    QTest::mouseClick(drawing->keyButton("knob"), Qt::LeftButton);
    EXPECT_EQ(store->selectedControl.value(), ControlID::knobRotation());
    EXPECT_TRUE(accessible("knob")->state().selected);
    EXPECT_EQ(accessible("knob")->text(QAccessible::Name),
              qText(KnobPresentation(store->profiles().bindings(), store->selectedProfile(),
                                     store->modeState.value())
                        .accessibilityLabel()));
    EXPECT_EQ(accessible("knob")->text(QAccessible::Description),
              qText(L10n::tr("Mostra as opções do knob")));

    // A corner of the cap's bounding box lies outside its rounded shape.
    store->selectedControl.set(std::nullopt);
    // The selection was cleared first, so an empty one afterwards shows that the click at the very
    // corner was not taken.
    QTest::mouseClick(drawing->keyButton("f1"), Qt::LeftButton, {}, QPoint(1, 0));
    EXPECT_EQ(store->selectedControl.value(), std::nullopt);
}

TEST_F(KeyboardIllustrationTest, KeysNameTheirFunctionAndTellAProblemAsTheirValueAndTooltip) {
    // The expected texts come from the presentation and the model rather than being written out,
    // so rewording a message does not break the test, but a drawing that ignores them does.
    const KeyPresentation f6(KeyControl::f6, store->profiles().bindings(), store->selectedProfile(),
                             configuration().routines);
    const std::optional<std::string> problem = model.problem(f6.action, configuration().routines);
    // The test stops here without a problem, because the lines below dereference it.
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(accessible("f6")->text(QAccessible::Name), qText(f6.accessibilityLabel()));
    EXPECT_EQ(accessible("f6")->text(QAccessible::Value), qText(*problem));
    EXPECT_EQ(accessible("f6")->text(QAccessible::Description),
              qText(L10n::tr("Mostra as opções desta tecla")));
    EXPECT_EQ(drawing->keyButton("f6")->toolTip(), plainToolTip(qText(*problem)));
    // A key without a problem has an empty value, so a screen reader has nothing extra to say.
    EXPECT_EQ(accessible("f5")->text(QAccessible::Value), QString());
    EXPECT_EQ(drawing->accessibleName(), qText(L10n::tr("Teclado VESK R38")));
}

TEST_F(KeyboardIllustrationTest, HoverPressAndSelectionMoveInWithTheQuickSpring) {
    KeyboardKeyButton* f5 = drawing->keyButton("f5");
    // How far a move has come 40 ms after `change` and once it has settled.
    const auto movement = [&](const std::function<void()>& change, const std::function<double()>& amount) {
        // Installed before the change, so that the animation it starts runs on this clock from its
        // first frame. Each movement gets a clock of its own, removed on return.
        ManualAnimationClock clock;
        change();
        clock.pass(40ms);
        const double partway = amount();
        clock.pass(1s);
        return std::pair(partway, amount());
    };
    // The wide range leaves out only a move that has not begun and one that has already jumped to
    // its end; the spring's exact curve is not pinned, nor the frame or two lost at the start.
    const auto isPartway = [](double amount) { return amount > 0.05 && amount < 0.95; };

    const QColor rest = faceColor("f5");
    QColor washing;
    const auto [hovering, hovered] = movement(
        [&] {
            // The event is sent straight to the key, so the test does not depend on where the real
            // pointer is.
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(f5, &enter);
        },
        [&] {
            // This runs twice, at 40 ms and once settled; the validity check keeps the colour of
            // the first call, the one taken midway.
            washing = washing.isValid() ? washing : faceColor("f5");
            return f5->motion().hover;
        });
    EXPECT_TRUE(isPartway(hovering)) << hovering;
    EXPECT_EQ(hovered, 1);
    // The midway colour must differ from both ends: equal to the first, the wash is not drawn yet;
    // equal to the last, it came in one step.
    EXPECT_NE(washing, rest);
    EXPECT_NE(washing, faceColor("f5")) << "the wash is drawn as it grows";

    // Pressed and not released, so the key stays held down and the press can settle at 1.
    const auto [pressing, pressed] =
        movement([&] { QTest::mousePress(f5, Qt::LeftButton); }, [&] { return f5->motion().press; });
    EXPECT_TRUE(isPartway(pressing)) << pressing;
    EXPECT_EQ(pressed, 1);

    // Selected from elsewhere (the side panel), the ring comes over the spring's time too.
    const auto [selecting, selected] =
        movement([&] { store->selectedControl.set(ControlID::key(KeyControl::f5)); },
                 [&] { return f5->motion().selection; });
    EXPECT_TRUE(isPartway(selecting)) << selecting;
    EXPECT_EQ(selected, 1);

    // Off screen there is nothing to watch: the selection is there at once.
    drawing->hide();
    // No clock is installed and no time passes between this change and the checks, so only an
    // immediate jump can satisfy them, both for the key that loses the selection and for the knob
    // that gains it.
    store->selectedControl.set(ControlID::knobRotation());
    EXPECT_EQ(f5->motion().selection, 0);
    EXPECT_EQ(drawing->keyButton("knob")->motion().selection, 1);
}

TEST_F(KeyboardIllustrationTest, TheKeyboardFocusWalksTheKeysInLayoutOrder) {
    drawing->activateWindow();
    // A widget reports the focus only while its window is the active one, so activation has to be
    // waited for.
    ASSERT_TRUE(QTest::qWaitForWindowActive(drawing.get()));
    drawing->keyButton("f1")->setFocus();
    ASSERT_TRUE(drawing->keyButton("f1")->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(drawing->keyButton("f2")->hasFocus());
    // Tab alone selects nothing; Space acts as the click on the focused key.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(store->selectedControl.value(), ControlID::key(KeyControl::f2));
}

TEST_F(KeyboardIllustrationTest, InTheLightsViewEveryKeyIsPickedForPaintingAndTheKnobIsAside) {
    store->keyboardView.set(KeyboardView::lights);
    ASSERT_NE(drawing->keyButton("r1-0"), nullptr);
    EXPECT_FALSE(drawing->keyButton("knob")->isEnabled());

    // The first pick opens the custom style with the key alone.
    QTest::mouseClick(drawing->keyButton("r1-0"), Qt::LeftButton);
    // The pick itself moved the store to the custom section; the test never set it.
    EXPECT_EQ(store->lightsSection.value(), LightsSection::custom);
    EXPECT_EQ(store->lightSelection.value().ids, (std::set<std::string, std::less<>>{"r1-0"}));
    // Shift adds to the set, Control takes a picked key out again, and a plain click replaces the
    // whole set.
    QTest::mouseClick(drawing->keyButton("f1"), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(store->lightSelection.value().ids, (std::set<std::string, std::less<>>{"f1", "r1-0"}));
    EXPECT_TRUE(accessible("f1")->state().selected);
    QTest::mouseClick(drawing->keyButton("f1"), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(store->lightSelection.value().ids, (std::set<std::string, std::less<>>{"r1-0"}));
    QTest::mouseClick(drawing->keyButton("f1"), Qt::LeftButton);
    EXPECT_EQ(store->lightSelection.value().ids, (std::set<std::string, std::less<>>{"f1"}));
    // The keys picked for painting are kept apart from the control selected in the functions view,
    // which the clicks leave alone.
    EXPECT_EQ(store->selectedControl.value(), std::nullopt);

    // In this view a key is named by its legend, not by its function, and its value tells its
    // colour: red for F2 from the fixture, nothing for F3, which has none.
    EXPECT_EQ(accessible("f2")->text(QAccessible::Name), "F2");
    EXPECT_EQ(accessible("f2")->text(QAccessible::Value),
              qText(L10n::tr("Cor %@", KeyColorNames::name(KeyColor{255, 0, 0}))));
    EXPECT_EQ(accessible("f3")->text(QAccessible::Value), QString());

    store->keyboardView.set(KeyboardView::functions);
    EXPECT_EQ(drawing->keyButton("r1-0"), nullptr);
    EXPECT_TRUE(drawing->keyButton("knob")->isEnabled());
}

// The lights view draws some eighty keys: they are one stop of Tab, the key last focused, and the
// arrows go from key to key inside the drawing. The functions view keeps a stop per key.
TEST_F(KeyboardIllustrationTest, InTheLightsViewTheDrawingIsOneTabStopWalkedByTheArrows) {
    const auto tabStops = [&] {
        std::vector<KeyboardKeyButton*> stops;
        for (KeyboardKeyButton* key : drawing->findChildren<KeyboardKeyButton*>()) {
            // Visibility is asked relative to the drawing, so keys hidden by the current view are
            // left out whatever the state of the window. A key that takes the focus only by click
            // does not count as a stop.
            if (key->isVisibleTo(drawing.get()) && (key->focusPolicy() & Qt::TabFocus) != 0) {
                stops.push_back(key);
            }
        }
        return stops;
    };
    drawing->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(drawing.get()));
    EXPECT_EQ(tabStops().size(), 17u);
    store->keyboardView.set(KeyboardView::lights);
    // There is a stop even before any key has had the focus; without one, Tab could not enter the
    // drawing.
    ASSERT_EQ(tabStops().size(), 1u);

    KeyboardKeyButton* f1 = drawing->keyButton("f1");
    f1->setFocus();
    ASSERT_TRUE(f1->hasFocus());
    EXPECT_EQ(tabStops(), std::vector{f1}) << "the key focused is the stop";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), drawing->keyButton("f2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), f1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    auto* below = qobject_cast<KeyboardKeyButton*>(QApplication::focusWidget());
    ASSERT_NE(below, nullptr);
    // Which key lies below is left to the layout: it must be lower, with its centre less than one
    // F1 width to the side.
    EXPECT_GT(below->y(), f1->y());
    EXPECT_LT(std::abs(below->geometry().center().x() - f1->geometry().center().x()), f1->width());
    EXPECT_EQ(tabStops(), std::vector{below});
    // Up leads back to the key Down started from, so the two moves undo each other here.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), f1);

    store->keyboardView.set(KeyboardView::functions);
    EXPECT_EQ(tabStops().size(), 17u);
}

TEST_F(KeyboardIllustrationTest, InTheLightsViewEveryKeyShowsItsBoardColourUntilALightIsSimulated) {
    // With the fixture's red F2, one passive key and one function key now have colours of their
    // own.
    store->apply([&](const Configuration& configuration) {
        return settingLightColor(configuration, KeyColor{0, 0, 255}, LightKey::g, globalID);
    });
    store->keyboardView.set(KeyboardView::lights);
    store->lightsSection.set(LightsSection::custom);
    EXPECT_FALSE(drawing->isSimulating());
    // "r3-5" is the passive G key.
    EXPECT_EQ(accessible("r3-5")->text(QAccessible::Value),
              qText(L10n::tr("Cor %@", KeyColorNames::name(KeyColor{0, 0, 255}))));
    // The painted cap does not carry the pure colour, so each channel is held to a wide bound
    // instead of an exact value.
    EXPECT_GT(faceColor("r3-5").blue(), 150);
    EXPECT_LT(faceColor("r3-5").red(), 80);
    EXPECT_GT(faceColor("f2").red(), 150);

    // The solid effect in green takes the place of every key's own colour, which is then not told.
    showEffects({1, {9, 2, 1}});
    EXPECT_TRUE(drawing->isSimulating());
    // A key set to blue, one set to red and one this test gave no colour all turn green, so the
    // effect does not depend on what a key had before.
    for (const std::string_view key : {"r3-5", "f2", "r1-0"}) {
        EXPECT_GT(faceColor(key).green(), 150) << key;
        EXPECT_LT(faceColor(key).blue(), 80) << key;
        EXPECT_EQ(accessible(key)->text(QAccessible::Value), QString()) << key;
    }
}

TEST_F(KeyboardIllustrationTest, APreviewLightsTheKeysUnderTheSealAndLeavesWithThePointer) {
    // Makes the seal come and go at once, so it can be checked right after the pointer moves.
    Animations::setInstant(true);
    showEffects({1, {9, 2, 0}});
    EXPECT_FALSE(drawing->previewSeal().isShown());
    EXPECT_GT(faceColor("r3-5").red(), 150);

    // The pointer over "Apagado" previews a dark board.
    store->lights().setHovered(0, true);
    // The first asks the seal's own state, the second whether the widget is really on screen.
    EXPECT_TRUE(drawing->previewSeal().isShown());
    EXPECT_TRUE(drawing->previewSeal().isVisible());
    // A dark cap is close to grey, so red hardly exceeds green, where the red effect had put red
    // above 150.
    EXPECT_LT(faceColor("r3-5").red() - faceColor("r3-5").green(), 30);
    // QRect's bottom is the last row inside, hence the + 1 on both sides. The drawing spans 27 to
    // 246, so the seal has to end at 254, eight points below the keyboard's edge.
    EXPECT_EQ(drawing->previewSeal().geometry().bottom() + 1,
              drawing->drawingRect().toAlignedRect().bottom() + 1 + 8);

    store->lights().setHovered(0, false);
    EXPECT_FALSE(drawing->previewSeal().isShown());
    EXPECT_GT(faceColor("r3-5").red(), 150);
    // Leaving the effects tab leaves nothing simulated.
    store->lightsSection.set(LightsSection::themes);
    EXPECT_FALSE(drawing->isSimulating());
    Animations::setInstant(false);
}

TEST_F(KeyboardIllustrationTest, AMovingEffectRunsOnlyWhileShownInTheActiveWindowAndMotionIsWelcome) {
    // A wave of the wheel's colours.
    showEffects({6, {9, 2, 7}});
    drawing->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(drawing.get()));
    EXPECT_TRUE(drawing->lightClock().isRunning());
    const QColor before = faceColor("r3-5");
    // The effect's time comes from the test's loop, so half a second passes without waiting.
    mainLoop.advance(std::chrono::milliseconds(500));
    EXPECT_NE(faceColor("r3-5"), before);

    drawing->hide();
    EXPECT_FALSE(drawing->lightClock().isRunning());
    // Asked for less motion, the drawing shows one still frame of the effect.
    services.motion.setReducesMotion(true);
    drawing->show();
    drawing->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(drawing.get()));
    // A stopped clock and a simulation go together here: the effect's colours are still shown,
    // they just do not move.
    EXPECT_FALSE(drawing->lightClock().isRunning());
    EXPECT_TRUE(drawing->isSimulating());
    const QColor still = faceColor("r3-5");
    mainLoop.advance(std::chrono::milliseconds(500));
    EXPECT_EQ(faceColor("r3-5"), still);
}

TEST_F(KeyboardIllustrationTest, InTheFunctionsViewPassiveKeysGlowInTheLightsOfTheKeyboardTheyFollow) {
    // Just under the G key's cap, where its light spills onto the plate.
    store->keyboardView.set(KeyboardView::lights);
    // Taken in the lights view, because in the functions view this key has no button to ask; the
    // plate is then read at the same place.
    const QRect key = drawing->keyButton("r3-5")->geometry();
    const auto underglow = [&] {
        // QRect's bottom is the key's last row, so one more point is the first row outside it.
        const QImage image = drawing->grab().toImage();
        return image.pixelColor(
            (QPointF(key.center().x(), key.bottom() + 1.0) * image.devicePixelRatio()).toPoint());
    };
    store->keyboardView.set(KeyboardView::functions);
    // Read before the keyboard follows the lights, as the measure of a plate with no glow on it.
    const QColor unlit = underglow();

    // The test asks for no load: switching keyboardFollowsLights on is enough to bring the lights
    // in, once the loop has run.
    services.lights = KeyboardLightsState{LightsStatus::connected(), {1, {9, 2, 0}}, {}};
    store->configuration.modify(
        [](Configuration& configuration) { configuration.appearance.keyboardFollowsLights = true; });
    mainLoop.runUntilIdle();
    EXPECT_TRUE(drawing->isSimulating());
    // The unlit plate is nearly neutral, with red less than 15 above green, so a lead of more than
    // 40 can only come from the glow.
    EXPECT_LT(unlit.red() - unlit.green(), 15);
    EXPECT_GT(underglow().red(), underglow().green() + 40);
    // The seal marks a preview; following the keyboard's real lights is none.
    EXPECT_FALSE(drawing->previewSeal().isShown());
}

TEST_F(KeyboardIllustrationTest, WinAndAltExplainWhatTheyActAsOnceTheSwapIsKnown) {
    // Until the status is known there is nothing true to explain, so the key has no widget.
    EXPECT_EQ(drawing->modifierKey(winKey()), nullptr);
    model.modifierSwap.set(ModifierSwapStatus::notSwapped);
    QWidget* win = drawing->modifierKey(winKey());
    ASSERT_NE(win, nullptr);
    const std::string help = ModifierFace::of(PCModifierKey::win, ModifierSwapStatus::notSwapped)->help();
    EXPECT_EQ(win->toolTip(), plainToolTip(qText(help)));
    EXPECT_EQ(win->accessibleName(), qText(help));
    store->keyboardView.set(KeyboardView::lights);
    // In the lights view the same key is picked for painting, so the explaining widget goes away.
    EXPECT_EQ(drawing->modifierKey(winKey()), nullptr);
}

// The running application defers the pictures long to make; tests and renders make them at once.
class DeferredPicturesOn {
public:
    // Deferring is one switch for the whole process, so it is bound to a scope and goes off even
    // when an assertion leaves the test early.
    DeferredPicturesOn() { DeferredPictures::shared().setDeferring(true); }
    ~DeferredPicturesOn() { DeferredPictures::shared().setDeferring(false); }
    // Not copyable: a copy's end would switch deferring off while the first still counted on it.
    DeferredPicturesOn(const DeferredPicturesOn&) = delete;
    DeferredPicturesOn& operator=(const DeferredPicturesOn&) = delete;
};

// The keyboard's case and passive keys, and a card's shadow, are made on a worker the first time
// while pictures are deferred: the first frame goes without them, and once the window has settled
// each widget looks exactly as it does drawn at once, in every look.
TEST_F(KeyboardIllustrationTest, DeferredPicturesComeInLaterFramesAndLookAsIfDrawnAtOnce) {
    // A way to make the widget rather than the widget itself, as each round needs two fresh ones
    // of the same kind.
    struct Subject {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
    };
    const std::vector<Subject> subjects{
        {"the keyboard",
         [&] {
             return std::make_unique<KeyboardIllustration>(store->profiles(), store->keyLights(), model,
                                                           metrics);
         }},
        {"a card", [] { return std::make_unique<Card>(20); }},
    };
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        // Published before either widget is made, so both are drawn in the same look from the
        // start.
        ThemeState::shared().publish(ThemeResolver::resolve(AppearanceSettings{}, scheme, fallbackAccent));
        for (const Subject& subject : subjects) {
            SCOPED_TRACE(std::string(subject.name) + (scheme == ThemeScheme::dark ? ", dark" : ", light"));
            const std::unique_ptr<QWidget> atOnce = subject.make();
            // A widget without a size hint gets a size of its own here, so that there is something
            // to draw.
            atOnce->resize(atOnce->sizeHint().isValid() ? atOnce->sizeHint() : QSize(480, 200));
            // Grabbed before deferring is switched on; afterwards this image could lack the very
            // pictures it is compared for.
            const QImage drawnAtOnce = atOnce->grab().toImage();

            // Declared before the later widget, so deferring goes off only after that widget is
            // gone, at the end of each round.
            const DeferredPicturesOn deferred;
            const std::unique_ptr<QWidget> later = subject.make();
            later->resize(atOnce->size());
            // Listens from before the grab, since painting is what asks for the pictures.
            QSignalSpy settles(&DeferredPictures::shared(), &DeferredPictures::settled);
            EXPECT_NE(later->grab().toImage(), drawnAtOnce);
            EXPECT_FALSE(DeferredPictures::shared().isSettled());
            // The wait runs the event loop and ends with the signal; the 20 seconds are only the
            // limit.
            ASSERT_TRUE(settles.wait(20000));
            EXPECT_TRUE(DeferredPictures::shared().isSettled());
            // Compared exactly, with no allowance for rounding: a picture made on the worker has
            // to match to the pixel.
            EXPECT_EQ(later->grab().toImage(), drawnAtOnce);
        }
    }
    // The theme outlives the test, so the fallback is put back for the next ones.
    ThemeState::shared().publish(ResolvedTheme::fallback());
}

TEST_F(KeyboardIllustrationTest, TheStageHalfFadesADisconnectedKeyboardWithoutAHalo) {
    // Without this the opacity would move over time, and reading it right after the status changes
    // would give a value on the way.
    Animations::setInstant(true);
    KeyboardStage stage(store->profiles(), store->keyLights(), model, metrics);
    const auto opacity = [&] { return stage.illustration()->drawingOpacity(); };
    EXPECT_EQ(stage.haloTone().alpha, 0);
    EXPECT_EQ(opacity(), 0.5);
    // The status is replaced as a whole, so a copy is changed in one field and the rest stays as
    // the fixture had it.
    AppStatus connected = store->status.value();
    connected.isDeviceConnected = true;
    store->status.set(connected);
    EXPECT_EQ(opacity(), 1);
    Animations::setInstant(false);
}

} // namespace
} // namespace kestrune
