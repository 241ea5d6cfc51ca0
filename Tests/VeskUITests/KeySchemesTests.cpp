#include "AppStoreFixture.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Controls.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Panels.hpp"
#include "VeskUI/Design/UIStrings.hpp"
#include "VeskUI/KeyColors/KeyColorEditorView.hpp"
#include "VeskUI/KeySchemes/KeyLightRuleOrderModel.hpp"
#include "VeskUI/KeySchemes/KeyLightRuleOrderStrip.hpp"
#include "VeskUI/KeySchemes/KeyLightSchemeEditorModel.hpp"
#include "VeskUI/KeySchemes/KeyLightSchemeEditorSheet.hpp"
#include "VeskUI/KeySchemes/KeyLightSchemeRow.hpp"
#include "VeskUI/KeySchemes/KeyLightSchemeSummary.hpp"
#include "VeskUI/KeySchemes/KeySchemeDot.hpp"
#include "VeskUI/KeySchemes/ScheduleConflicts.hpp"
#include "VeskUI/KeySchemes/ScheduleRuleDraft.hpp"
#include "VeskUI/KeySchemes/ScheduleStripGeometry.hpp"

#include <QAccessible>
#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using enum KeyControl;

const KeyColor keySchemePurple = *KeyColor::fromHex("#9B5CFF");
const KeyColor keySchemePink = *KeyColor::fromHex("#FF4FA3");

KeyLightScheme keySchemeWith(std::initializer_list<KeyControl> controls, std::optional<int> brightness) {
    KeyColorMap colors;
    for (KeyControl control : controls) {
        colors.emplace(control, keySchemePurple);
    }
    return KeyLightScheme(Uuid(), "Noite", std::move(colors), std::nullopt, brightness);
}

TEST(KeyLightSchemeSummaryTests, DetailCountsTheLitKeysAndNamesTheBrightness) {
    UIStrings::bootstrap();
    const L10n::LanguageScope portuguese(AppLanguage::portuguese, {});
    const struct {
        KeyLightScheme scheme;
        std::string detail;
    } cases[] = {
        {keySchemeWith({}, std::nullopt), "sem cores"},
        {keySchemeWith({}, 3), "sem cores · Brilho 3 de 9"},
        {keySchemeWith({f4}, std::nullopt), "1 tecla"},
        {keySchemeWith({f1, f2, f3, f8, f12}, 7), "5 teclas · Brilho 7 de 9"},
        // The knob press has no light: drawn among the dots, never counted.
        {keySchemeWith({knobPress}, std::nullopt), "sem cores"},
        {keySchemeWith({f1, knobPress}, 0), "1 tecla · Brilho 0 de 9"},
    };
    for (const auto& [scheme, detail] : cases) {
        EXPECT_EQ(KeyLightSchemeSummary::detail(scheme), detail);
    }
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ(KeyLightSchemeSummary::detail(keySchemeWith({f1, f2}, 7)), "2 keys · Brightness 7 of 9");
}

TEST(KeyLightSchemeSummaryTests, TheDotsAreTheFirstFourColoursInKeyOrder) {
    KeyLightScheme scheme = keySchemeWith({}, std::nullopt);
    EXPECT_TRUE(KeyLightSchemeSummary::dotColors(scheme).empty());
    scheme.colors = {{knobPress, keySchemePink}, {end, keySchemePurple}, {f2, keySchemePink}};
    EXPECT_EQ(KeyLightSchemeSummary::dotColors(scheme),
              (std::vector{keySchemePink, keySchemePurple, keySchemePink}));
    for (KeyControl control : {f1, f5, f9, f12}) {
        scheme.colors.emplace(control, KeyColor::white);
    }
    EXPECT_EQ(KeyLightSchemeSummary::dotColors(scheme),
              (std::vector{KeyColor::white, keySchemePink, KeyColor::white, KeyColor::white}));
}

TEST(KeyLightSchemeSummaryTests, BandsTakeTheSchemesFirstColourElseTheAccent) {
    KeyLightScheme scheme = keySchemeWith({}, std::nullopt);
    EXPECT_EQ(KeyLightSchemeSummary::tint(nullptr), Palette::accent());
    EXPECT_EQ(KeyLightSchemeSummary::tint(&scheme), Palette::accent());
    scheme.colors = {{knobPress, keySchemePink}, {f3, keySchemePurple}};
    EXPECT_EQ(KeyLightSchemeSummary::tint(&scheme), Tone::fromHex(keySchemePurple.rgbValue()));
}

TEST(KeyLightRuleOrderModelTests, TheRuleInForceFollowsTheActiveLayer) {
    using enum KeyLightLayerKind;
    const struct {
        KeyLightLayerKind layer;
        std::optional<LightRuleKind> rule;
    } cases[] = {{manual, std::nullopt},
                 {appSchedule, LightRuleKind::app},
                 {appColors, LightRuleKind::app},
                 {selectedSchedule, LightRuleKind::schedule},
                 {profileDefault, std::nullopt}};
    SequenceUuidGenerator ids;
    const Configuration configuration = Configuration::factory(ids);
    for (const auto& [layer, rule] : cases) {
        EXPECT_EQ(keyLightRuleInForce(layer), rule) << rawValue(layer);
        const KeyLightRuleOrderModel model = KeyLightRuleOrderModel::of(configuration, layer);
        for (const KeyLightRuleOrderModel::Chip& chip : model.chips) {
            EXPECT_EQ(chip.isLit, chip.kind == rule) << rawValue(layer);
        }
    }
}

TEST(KeyLightRuleOrderModelTests, AnIllFormedStoredOrderShowsTheDefaultWithTheReset) {
    using enum LightRuleKind;
    SequenceUuidGenerator ids;
    Configuration configuration = Configuration::factory(ids);
    const auto kinds = [](const KeyLightRuleOrderModel& model) {
        std::vector<LightRuleKind> shown;
        for (const auto& chip : model.chips) {
            shown.push_back(chip.kind);
        }
        return shown;
    };
    const struct {
        LightRuleOrder stored;
        std::vector<LightRuleKind> shown;
        bool showsReset;
    } cases[] = {{{app, schedule}, {app, schedule}, false},
                 {{schedule, app}, {schedule, app}, true},
                 {{}, {app, schedule}, true},
                 {{schedule, schedule}, {app, schedule}, true},
                 {{app}, {app, schedule}, true}};
    for (const auto& [stored, shown, showsReset] : cases) {
        configuration.keyLightPrecedence = stored;
        const KeyLightRuleOrderModel model =
            KeyLightRuleOrderModel::of(configuration, KeyLightLayerKind::profileDefault);
        EXPECT_EQ(kinds(model), shown);
        EXPECT_EQ(model.showsReset, showsReset);
        EXPECT_FALSE(model.canGivePriority(model.chips.front()));
        EXPECT_TRUE(model.canLowerPriority(model.chips.front()));
        EXPECT_TRUE(model.canGivePriority(model.chips.back()));
        EXPECT_FALSE(model.canLowerPriority(model.chips.back()));
    }
}

TEST(KeyLightRuleOrderModelTests, OnlyTheOtherRulesExactNameIsTakenFromADrop) {
    using enum LightRuleKind;
    const struct {
        std::optional<std::string_view> text;
        std::optional<LightRuleKind> dropped;
    } cases[] = {{"schedule", schedule}, {"app", std::nullopt},          {std::nullopt, std::nullopt},
                 {"", std::nullopt},     {"Schedule", std::nullopt},     {"schedule ", std::nullopt},
                 {"ap", std::nullopt},   {"app\nschedule", std::nullopt}};
    for (const auto& [text, dropped] : cases) {
        EXPECT_EQ(keyLightRuleDropped(text, app), dropped) << text.value_or("(nothing)");
    }
    EXPECT_EQ(keyLightRuleDragText(schedule), "schedule");
}

TEST(KeyLightSchemeEditorModelTests, SectionValues) {
    EXPECT_EQ(std::vector(KeyLightSchemeEditorModel::keys().begin(), KeyLightSchemeEditorModel::keys().end()),
              (std::vector{f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, forwardDelete, pageUp, pageDown,
                           end}));
    const struct {
        std::optional<int> brightness;
        int shown;
    } levels[] = {{std::nullopt, 5}, {0, 1}, {1, 1}, {7, 7}, {9, 9}};
    for (const auto& [brightness, shown] : levels) {
        EXPECT_EQ(KeyLightSchemeEditorModel::shownBrightness(keySchemeWith({}, brightness)), shown);
    }
    for (const auto& choice : KeyLightSchemeEditorModel::otherKeysChoices()) {
        EXPECT_EQ(&KeyLightSchemeEditorModel::otherKeysChoice(choice.value), &choice);
        EXPECT_EQ(KeyLightSchemeEditorModel::otherKeysChoice(choice.id), &choice);
    }
    EXPECT_EQ(KeyLightSchemeEditorModel::otherKeysChoice("elsewhere"), nullptr);
}

ScheduleRule keySchemeBand(int start, int end, std::set<Weekday> days) {
    return {Uuid(), *ClockTime::fromMinutes(start), *ClockTime::fromMinutes(end), std::move(days), Uuid()};
}

TEST(ScheduleRuleDraftTests, ValidityProblemAndMidnight) {
    using enum Weekday;
    const struct {
        ScheduleRule band;
        std::optional<std::string_view> problem;
        bool crossesMidnight;
    } cases[] = {
        {keySchemeBand(1320, 360, {monday}), std::nullopt, true},
        {keySchemeBand(1080, 0, {friday}), std::nullopt, true},
        {keySchemeBand(540, 1080, {monday, friday}), std::nullopt, false},
        {keySchemeBand(540, 540, {monday}), "Início e fim iguais: escolha horas diferentes.", false},
        {keySchemeBand(540, 600, {}), "Escolha ao menos um dia.", false},
        {keySchemeBand(540, 540, {}), "Início e fim iguais: escolha horas diferentes.", false},
    };
    for (const auto& [band, problem, crossesMidnight] : cases) {
        const ScheduleRuleDraft draft(band);
        EXPECT_EQ(draft.problem(), problem) << band.start.text() << "-" << band.end.text();
        EXPECT_EQ(draft.isValid(), !problem.has_value());
        EXPECT_EQ(draft.crossesMidnight(), crossesMidnight) << band.start.text() << "-" << band.end.text();
    }
}

TEST(ScheduleRuleDraftTests, EditsWhileInvalidAreStoredWholeByTheFirstValidEdit) {
    using enum Weekday;
    ScheduleRuleDraft draft(keySchemeBand(540, 1080, {monday}));
    EXPECT_EQ(draft.setEnd(*ClockTime::fromMinutes(540)), std::nullopt) << "09:00 to 09:00";
    EXPECT_EQ(draft.toggle(monday), std::nullopt);
    EXPECT_EQ(draft.setStart(*ClockTime::fromMinutes(480)), std::nullopt) << "still no day";
    const std::optional<ScheduleRule> stored = draft.toggle(friday);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, keySchemeBand(480, 540, {friday}));
    EXPECT_EQ(draft.rule(), *stored);
}

TEST(ScheduleRuleDraftTests, ABandChangedElsewhereReplacesTheDraftButItsOwnCommitDoesNot) {
    using enum Weekday;
    ScheduleRuleDraft draft(keySchemeBand(540, 1080, {monday}));
    // The row's own commit comes back from the store: nothing to take over.
    const ScheduleRule committed = *draft.toggle(tuesday);
    draft.follow(committed);
    EXPECT_EQ(draft.rule(), committed);
    // A drag on the timeline moves the band's end; the next tick in the row keeps it.
    ScheduleRule dragged = committed;
    dragged.end = *ClockTime::fromMinutes(1200);
    draft.follow(dragged);
    const ScheduleRule ticked = *draft.toggle(friday);
    EXPECT_EQ(ticked.end, *ClockTime::fromMinutes(1200));
    EXPECT_EQ(ticked.days, (std::set{monday, tuesday, friday}));
    // An invalid draft keeps its edits while the stored band stays as the row last committed it.
    draft.setEnd(ticked.start);
    draft.follow(ticked);
    EXPECT_FALSE(draft.isValid());
}

TEST(ScheduleConflictsTests, ACrossingPairNamesEachOtherAndInvalidBandsAreNeverNamed) {
    using enum Weekday;
    UIStrings::bootstrap();
    const L10n::LanguageScope portuguese(AppLanguage::portuguese, {});
    SequenceUuidGenerator ids;
    const auto band = [&ids](int start, int end, std::set<Weekday> days) {
        ScheduleRule rule = keySchemeBand(start, end, std::move(days));
        rule.id = ids.next();
        return rule;
    };
    const std::vector<ScheduleRule> rules = {
        band(540, 1080, {monday}), band(1020, 1200, {monday}), band(1020, 1200, {tuesday}),
        band(1320, 360, {sunday}), band(60, 120, {monday}),    band(600, 600, {monday}),
        band(600, 700, {}),
    };
    EXPECT_EQ(ScheduleConflicts::warning(rules[0], rules), "Cruza com 17:00 a 20:00");
    EXPECT_EQ(ScheduleConflicts::warning(rules[1], rules), "Cruza com 09:00 a 18:00");
    EXPECT_EQ(ScheduleConflicts::warning(rules[2], rules), std::nullopt) << "another weekday";
    // Sunday night runs into Monday morning.
    EXPECT_EQ(ScheduleConflicts::warning(rules[3], rules), "Cruza com 01:00 a 02:00");
    EXPECT_EQ(ScheduleConflicts::warning(rules[4], rules), "Cruza com 22:00 a 06:00");
    // The invalid bands lie inside the first one yet neither get nor give a sentence.
    EXPECT_EQ(ScheduleConflicts::warning(rules[5], rules), std::nullopt);
    EXPECT_EQ(ScheduleConflicts::warning(rules[6], rules), std::nullopt);
    const L10n::LanguageScope english(AppLanguage::english, {});
    // A Thursday night until 10:30 crosses a Friday morning band.
    const std::vector<ScheduleRule> withNight = {band(600, 660, {friday}), band(480, 720, {friday}),
                                                 band(1320, 630, {thursday})};
    EXPECT_EQ(ScheduleConflicts::warning(withNight[0], withNight), "Overlaps 08:00 to 12:00, 22:00 to 10:30");
}

TEST(ScheduleStripGeometryTests, PiecesNamesAndTheNowMarkOnTheStrip) {
    using namespace ScheduleStripGeometry;
    EXPECT_DOUBLE_EQ(x(720, 1440), 720);
    EXPECT_DOUBLE_EQ(x(1440, 300), 300);
    EXPECT_EQ(piece(540, 1080, 1440), (Span{540, 540}));
    // Fifteen minutes on 300 points are about 3.1 points: drawn 4 wide at their start.
    EXPECT_EQ(piece(600, 615, 300), (Span{125, 4}));
    EXPECT_FALSE(showsName(46));
    EXPECT_TRUE(showsName(46.5));
    EXPECT_DOUBLE_EQ(nowMarkX(0, 300), 0);
    EXPECT_DOUBLE_EQ(nowMarkX(720, 300), 149);
    EXPECT_DOUBLE_EQ(nowMarkX(1439, 300), 298);
}

class KeySchemeViewsTest : public AppStoreTest {
protected:
    // A drag over the chip, then the drop when the chip takes it, as the desktop delivers them.
    static void dropText(QWidget* target, const std::optional<QString>& text, bool expectAccepted) {
        QMimeData data;
        if (text) {
            data.setText(*text);
        }
        const QPointF place(5, 5);
        QDragEnterEvent enter(place.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        EXPECT_EQ(enter.isAccepted(), expectAccepted) << text.value_or("(nothing)").toStdString();
        if (enter.isAccepted()) {
            QDropEvent drop(place, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
            EXPECT_TRUE(drop.isAccepted());
        }
    }

    static QAccessibleActionInterface* actionsOf(QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->actionInterface();
    }

    Uuid addScheme(std::string_view name) { return store->addKeyLightScheme(name).value(); }

    const KeyLightScheme& scheme(const Uuid& id) const { return *keyLightScheme(configuration(), id); }

    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

TEST_F(KeySchemeViewsTest, TheStripReadsInOrderAndSwapsOnADropOfTheOtherChip) {
    KeyLightRuleOrderStrip strip(*store);
    strip.show();
    EXPECT_EQ(strip.accessibleName(), "Ordem de prioridade");
    EXPECT_EQ(strip.shownTexts(),
              (QStringList{"Quem vale primeiro", "Forçado", "Por app", "Por horário", "Cores padrão"}));
    EXPECT_TRUE(strip.resetButton()->isHidden());
    QStringList ends;
    for (const KeyLightRuleChipFace* face : strip.findChildren<KeyLightRuleChipFace*>()) {
        if (face->look().isFixed) {
            ends << face->accessibleName();
            EXPECT_FALSE(face->look().isLit);
        }
    }
    EXPECT_EQ(ends, (QStringList{"Forçado, Sempre primeiro", "Cores padrão, Sempre por último"}));
    KeyLightRuleChip* first = strip.chips()[0];
    KeyLightRuleChip* second = strip.chips()[1];

    // Refused: the chip's own rule, and any text that is not exactly the other rule's name.
    for (const std::optional<QString>& text :
         {std::optional<QString>("app"), std::optional<QString>(), std::optional<QString>("Por horário"),
          std::optional<QString>("SCHEDULE")}) {
        dropText(first, text, false);
    }
    EXPECT_EQ(configuration().keyLightPrecedence, defaultLightRuleOrder());

    dropText(first, QString("schedule"), true);
    EXPECT_EQ(configuration().keyLightPrecedence,
              (LightRuleOrder{LightRuleKind::schedule, LightRuleKind::app}));
    EXPECT_EQ(strip.shownTexts(),
              (QStringList{"Quem vale primeiro", "Forçado", "Por horário", "Por app", "Cores padrão"}));
    EXPECT_FALSE(strip.resetButton()->isHidden());
    EXPECT_EQ(strip.resetButton()->accessibleName(), "Ordem padrão");
    EXPECT_EQ(first->accessibleName(), "Por horário");
    EXPECT_EQ(second->accessibleName(), "Por app");

    QTest::mouseClick(strip.resetButton(), Qt::LeftButton);
    EXPECT_EQ(configuration().keyLightPrecedence, defaultLightRuleOrder());
    EXPECT_TRUE(strip.resetButton()->isHidden());
}

TEST_F(KeySchemeViewsTest, TheEndsOfferEveryMoveToAssistiveTechnologiesButTheMenuOnlyThoseThatMove) {
    KeyLightRuleOrderStrip strip(*store);
    KeyLightRuleChip* first = strip.chips()[0];
    KeyLightRuleChip* second = strip.chips()[1];
    const auto enabled = [](KeyLightRuleChip* chip) {
        std::vector<bool> states;
        for (const QAction* action : chip->contextMenu()->actions()) {
            states.push_back(action->isEnabled());
        }
        return states;
    };
    EXPECT_EQ(first->contextMenu()->actions().at(0)->text(), "Dar prioridade");
    EXPECT_EQ(enabled(first), (std::vector{false, true}));
    EXPECT_EQ(enabled(second), (std::vector{true, false}));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(first)->text(QAccessible::Value), "1 de 2");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(second)->text(QAccessible::Value), "2 de 2");

    for (KeyLightRuleChip* chip : {first, second}) {
        EXPECT_EQ(actionsOf(chip)->actionNames(), (QStringList{"Dar prioridade", "Dar menos prioridade"}));
    }
    actionsOf(first)->doAction("Dar prioridade");
    actionsOf(second)->doAction("Dar menos prioridade");
    EXPECT_EQ(configuration().keyLightPrecedence, defaultLightRuleOrder());

    actionsOf(second)->doAction("Dar prioridade");
    EXPECT_EQ(configuration().keyLightPrecedence,
              (LightRuleOrder{LightRuleKind::schedule, LightRuleKind::app}));
    EXPECT_EQ(first->accessibleName(), "Por horário");
    first->contextMenu()->actions().at(1)->trigger();
    EXPECT_EQ(configuration().keyLightPrecedence, defaultLightRuleOrder());

    // In English the actions carry the English names.
    const L10n::LanguageScope english(AppLanguage::english, {});
    KeyLightRuleOrderStrip translated(*store);
    EXPECT_EQ(actionsOf(translated.chips()[0])->actionNames(),
              (QStringList{"Give priority", "Lower priority"}));
    EXPECT_EQ(translated.shownTexts(),
              (QStringList{"Who wins first", "Forced", "By app", "By time", "Default colours"}));
}

TEST_F(KeySchemeViewsTest, AnIllFormedOrderShowsTheDefaultAndMovesNothingUntilReset) {
    store->apply([](Configuration changed) {
        changed.keyLightPrecedence = {};
        return changed;
    });
    KeyLightRuleOrderStrip strip(*store);
    EXPECT_EQ(strip.shownTexts().mid(2, 2), (QStringList{"Por app", "Por horário"}));
    EXPECT_FALSE(strip.resetButton()->isHidden());
    dropText(strip.chips()[0], QString("schedule"), true);
    actionsOf(strip.chips()[1])->doAction("Dar prioridade");
    EXPECT_EQ(configuration().keyLightPrecedence, LightRuleOrder{});
    QTest::mouseClick(strip.resetButton(), Qt::LeftButton);
    EXPECT_EQ(configuration().keyLightPrecedence, defaultLightRuleOrder());
    EXPECT_TRUE(strip.resetButton()->isHidden());
}

TEST_F(KeySchemeViewsTest, TheChipOfTheRuleInForceIsLitAndFollowsWhatDecides) {
    KeyLightRuleOrderStrip strip(*store);
    const auto lit = [&strip] {
        std::vector<bool> states;
        for (const KeyLightRuleChip* chip : strip.chips()) {
            states.push_back(chip->look().isLit);
        }
        return states;
    };
    EXPECT_EQ(lit(), (std::vector{false, false})) << "the profile's own colours";

    // The editor's own colours while it is in front and colours follow the app.
    store->apply([this](const Configuration& changed) {
        return settingKeyColor(changed, keySchemePink, f2, editorID);
    });
    store->setKeyColorsFollowApp(true);
    store->frontmostApp.set(editorApp);
    store->frontmostAppDidChangeForKeyColors(editorApp);
    EXPECT_EQ(store->keyLightExplanation().active.kind, KeyLightLayerKind::appColors);
    EXPECT_EQ(lit(), (std::vector{true, false}));

    // A forced scheme wins over both rules.
    store->forceKeyLightScheme(addScheme("Foco"));
    EXPECT_EQ(lit(), (std::vector{false, false}));
}

TEST_F(KeySchemeViewsTest, TheRowShowsItsSchemeAndHandsEachButtonToItsOwner) {
    std::vector<std::string> called;
    const auto record = [&called](std::string what) { return [&called, what] { called.push_back(what); }; };
    KeyLightScheme night = keySchemeWith({f1, f2, f3, f8, f12}, 3);
    KeyLightSchemeRow row(night, false,
                          {.edit = record("edit"),
                           .duplicate = record("duplicate"),
                           .remove = record("remove"),
                           .force = record("force")});
    row.show();
    EXPECT_EQ(row.accessibleName(), "Noite");
    EXPECT_EQ(row.nameText(), "Noite");
    EXPECT_EQ(row.detailText(), "5 teclas · Brilho 3 de 9");
    EXPECT_EQ(row.dots().size(), 4u);
    EXPECT_EQ(row.forcedMark(), nullptr);
    using Button = KeyLightSchemeRow::Button;
    const std::pair<Button, QString> labels[] = {{Button::force, "Forçar este esquema agora"},
                                                 {Button::edit, "Editar esquema"},
                                                 {Button::duplicate, "Duplicar esquema"},
                                                 {Button::remove, "Excluir esquema"}};
    for (const auto& [which, label] : labels) {
        EXPECT_EQ(row.button(which)->accessibleName(), label);
        QTest::mouseClick(row.button(which), Qt::LeftButton);
    }
    EXPECT_EQ(called, (std::vector<std::string>{"force", "edit", "duplicate", "remove"}));

    // Forced: the mark shows, and forcing again still calls its owner.
    KeyLightSchemeRow forced(keySchemeWith({}, std::nullopt), true,
                             {.edit = {}, .duplicate = {}, .remove = {}, .force = record("force again")});
    forced.show();
    ASSERT_NE(forced.forcedMark(), nullptr);
    EXPECT_TRUE(forced.forcedMark()->isVisible());
    ASSERT_EQ(forced.dots().size(), 1u);
    EXPECT_TRUE(static_cast<KeySchemeDot*>(forced.dots().front())->showsRing());
    EXPECT_EQ(forced.detailText(), "sem cores");
    EXPECT_TRUE(forced.button(Button::force)->isEnabled());
    QTest::mouseClick(forced.button(Button::force), Qt::LeftButton);
    EXPECT_EQ(called.back(), "force again");
}

TEST_F(KeySchemeViewsTest, ASummaryTooLongForItsRowTakesALinePerPartRatherThanBeingCut) {
    const L10n::LanguageScope english(AppLanguage::english, {});
    const auto rowOf = [](const KeyLightScheme& scheme, int width) {
        auto row = std::make_unique<KeyLightSchemeRow>(scheme, false, KeyLightSchemeRow::Actions{});
        row->setFixedWidth(width);
        row->show();
        QApplication::processEvents();
        return row;
    };
    const KeyLightScheme bright = keySchemeWith({f1, f2, f3, f8, f12}, 3);
    EXPECT_EQ(rowOf(bright, 296)->detailLineCount(), 2);
    EXPECT_GT(rowOf(bright, 296)->height(), rowOf(keySchemeWith({f1}, std::nullopt), 296)->height());
    EXPECT_EQ(rowOf(bright, 600)->detailLineCount(), 1);
    EXPECT_EQ(rowOf(keySchemeWith({f1, f2}, std::nullopt), 296)->detailLineCount(), 1);
}

TEST_F(KeySchemeViewsTest, TheEditorHasSixteenKeysWhoseColoursComeAndGoThroughThePopover) {
    const Uuid night = addScheme("Noite");
    store->setKeyLightSchemeColor(keySchemePurple, f1, night);
    store->setKeyLightSchemeColor(keySchemePurple, knobPress, night);
    KeyLightSchemeEditorSheet sheet(*store, night, [] {});
    sheet.show();
    QStringList names;
    for (const KeyLightSchemeKeyButton* button : sheet.keyButtons()) {
        names << button->accessibleName();
    }
    EXPECT_EQ(names.size(), 16);
    EXPECT_EQ(names.front(), "Escolher a cor de F1");
    EXPECT_EQ(names.at(12), "Escolher a cor de Del");
    EXPECT_EQ(names.back(), "Escolher a cor de End");

    KeyLightSchemeKeyButton* f1Button = sheet.keyButtons().front();
    KeyLightSchemeKeyButton* f2Button = sheet.keyButtons().at(1);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f1Button)->text(QAccessible::Value), "Roxo");
    EXPECT_FALSE(f1Button->dot()->showsRing());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f2Button)->text(QAccessible::Value), "");
    EXPECT_TRUE(f2Button->dot()->showsRing());

    // A key without a colour: the editor shows its default and applies nothing until a choice.
    QTest::mouseClick(f2Button, Qt::LeftButton);
    ASSERT_NE(f2Button->editor(), nullptr);
    EXPECT_TRUE(f2Button->isPicking());
    EXPECT_FALSE(f2Button->editor()->removeButton()->isEnabled());
    EXPECT_EQ(scheme(night).colors.count(f2), 0u);
    QLineEdit* hex = f2Button->editor()->hexField();
    hex->selectAll();
    QTest::keyClicks(hex, "#FF4FA3");
    EXPECT_EQ(scheme(night).colors.at(f2), keySchemePink);
    EXPECT_FALSE(f2Button->dot()->showsRing());
    EXPECT_TRUE(f2Button->editor()->removeButton()->isEnabled());

    // Removing takes the key out of the scheme: the ring is back.
    QTest::mouseClick(f2Button->editor()->removeButton(), Qt::LeftButton);
    EXPECT_EQ(scheme(night).colors.count(f2), 0u);
    EXPECT_TRUE(f2Button->dot()->showsRing());
    EXPECT_EQ(scheme(night).colors.at(knobPress), keySchemePurple) << "the knob press is not the editor's";
}

TEST_F(KeySchemeViewsTest, TheNameFieldKeepsWhatWasTypedWhileTheStoreKeepsTheCleanedName) {
    const Uuid night = addScheme("Noite");
    KeyLightSchemeEditorSheet sheet(*store, night, [] {});
    sheet.show();
    QLineEdit* field = sheet.nameField();
    EXPECT_EQ(field->text(), "Noite");
    EXPECT_EQ(field->accessibleName(), "Nome do esquema");
    EXPECT_EQ(field->placeholderText(), "Nome do esquema");

    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(scheme(night).name, "Esquema");
    QTest::keyClicks(field, "   ");
    EXPECT_EQ(scheme(night).name, "Esquema");

    field->clear();
    const QString fifty = QString("Madrugada longa ").repeated(4).left(50);
    QTest::keyClicks(field, fifty);
    EXPECT_EQ(field->text(), fifty);
    EXPECT_EQ(QString::fromStdString(scheme(night).name), fifty.left(40));

    // A name changed elsewhere does not reach the field.
    store->renameKeyLightScheme(night, "Madrugada");
    EXPECT_EQ(field->text(), fifty);
}

TEST_F(KeySchemeViewsTest, TheBrightnessChoiceStartsAtFiveAndTheKeyboardsOwnHidesTheSlider) {
    const Uuid night = addScheme("Noite");
    KeyLightSchemeEditorSheet sheet(*store, night, [] {});
    sheet.show();
    const auto segmentTitles = [&sheet] {
        QStringList titles;
        for (ControlButton* segment : sheet.brightnessChoice()->segments()) {
            titles << segment->accessibleName();
        }
        return titles;
    };
    EXPECT_EQ(sheet.brightnessChoice()->selection(), "keyboard");
    EXPECT_EQ(segmentTitles(), (QStringList{"Padrão do teclado", "Brilho 5 de 9"}));
    EXPECT_TRUE(sheet.brightnessSlider()->isHidden());

    QTest::mouseClick(sheet.brightnessChoice()->segments().at(1), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(scheme(night).brightness, 5);
    EXPECT_FALSE(sheet.brightnessSlider()->isHidden());
    EXPECT_EQ(sheet.brightnessSlider()->value(), 5);
    EXPECT_EQ(sheet.brightnessSlider()->accessibleName(), "Brilho das teclas");

    // Each step of the slider is stored, and the choice names the level.
    sheet.brightnessSlider()->setValue(8);
    QApplication::processEvents();
    EXPECT_EQ(scheme(night).brightness, 8);
    EXPECT_EQ(segmentTitles().at(1), "Brilho 8 de 9");

    // A brightness of 0, set elsewhere, shows as 1.
    store->setKeyLightSchemeBrightness(0, night);
    QApplication::processEvents();
    EXPECT_EQ(sheet.brightnessSlider()->value(), 1);
    EXPECT_EQ(segmentTitles().at(1), "Brilho 1 de 9");
    EXPECT_EQ(scheme(night).brightness, 0) << "showing it changes nothing";

    QTest::mouseClick(sheet.brightnessChoice()->segments().at(0), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(scheme(night).brightness, std::nullopt);
    EXPECT_TRUE(sheet.brightnessSlider()->isHidden());
}

TEST_F(KeySchemeViewsTest, TheOtherKeysChoiceAndClosingAndASchemeThatGoes) {
    const Uuid night = addScheme("Noite");
    int closes = 0;
    KeyLightSchemeEditorSheet sheet(*store, night, [&closes] { ++closes; });
    sheet.show();
    SegmentedControl* others = sheet.otherKeysChoice();
    EXPECT_EQ(others->selection(), "standard");
    QTest::mouseClick(others->segments().at(2), Qt::LeftButton);
    EXPECT_EQ(scheme(night).otherKeys, OtherKeysLight::off);
    QTest::mouseClick(others->segments().at(1), Qt::LeftButton);
    EXPECT_EQ(scheme(night).otherKeys, OtherKeysLight::keep);
    QTest::mouseClick(others->segments().at(0), Qt::LeftButton);
    EXPECT_EQ(scheme(night).otherKeys, std::nullopt);

    EXPECT_EQ(sheet.doneButton()->accessibleName(), "Concluir");
    QTest::keyClick(sheet.nameField(), Qt::Key_Return);
    EXPECT_EQ(closes, 1);
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(sheet.isVisible()) << "the owner closes it";

    EXPECT_TRUE(sheet.showsSections());
    store->removeKeyLightScheme(night);
    EXPECT_FALSE(sheet.showsSections());
    QTest::keyClicks(sheet.nameField(), "x");
    EXPECT_TRUE(configuration().keyLightSchemes.empty());

    KeyLightSchemeEditorSheet gone(*store, night, [] {});
    EXPECT_FALSE(gone.showsSections());
    EXPECT_TRUE(gone.keyButtons().empty());
    EXPECT_EQ(gone.nameField()->text(), "");
}

} // namespace
} // namespace kestrune
