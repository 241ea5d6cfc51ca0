/*
 * Checks the colour schemes for the keys and the weekly time bands that choose between them, from
 * plain rules up to whole cards. The first tests call the summary, rule order, draft, conflict,
 * strip geometry and drag code directly with values made by small helpers. The later ones build
 * widgets on the fixture's store, click, type, drop or drag on them, then read back both the
 * configuration and the widget. Those tests share the store's configuration, so an edit made
 * through one widget or directly in the store must show in the others.
 */
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/ColorSwatch.hpp"
#include "VeskUI/Design/Views/FieldSurface.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/Overlays.hpp"
#include "VeskUI/Design/Views/SegmentedControl.hpp"
#include "VeskUI/Design/Views/WindowSheet.hpp"
#include "VeskUI/KeyColors/Views/KeyColorEditorView.hpp"
#include "VeskUI/KeySchemes/KeyLightRuleOrderModel.hpp"
#include "VeskUI/KeySchemes/KeyLightSchemeEditorModel.hpp"
#include "VeskUI/KeySchemes/KeyLightSchemeSummary.hpp"
#include "VeskUI/KeySchemes/ScheduleConflicts.hpp"
#include "VeskUI/KeySchemes/ScheduleNames.hpp"
#include "VeskUI/KeySchemes/ScheduleRuleDraft.hpp"
#include "VeskUI/KeySchemes/ScheduleStripGeometry.hpp"
#include "VeskUI/KeySchemes/ScheduleTimelineDrag.hpp"
#include "VeskUI/KeySchemes/Views/KeyLightRuleOrderStrip.hpp"
#include "VeskUI/KeySchemes/Views/KeyLightSchemeEditorSheet.hpp"
#include "VeskUI/KeySchemes/Views/KeyLightSchemeRow.hpp"
#include "VeskUI/KeySchemes/Views/KeyLightSchemesCard.hpp"
#include "VeskUI/KeySchemes/Views/KeySchemeDot.hpp"
#include "VeskUI/KeySchemes/Views/ScheduleMenuChip.hpp"
#include "VeskUI/KeySchemes/Views/ScheduleRuleRow.hpp"
#include "VeskUI/KeySchemes/Views/ScheduleRulesPanel.hpp"
#include "VeskUI/KeySchemes/Views/ScheduleTimeConversion.hpp"
#include "VeskUI/KeySchemes/Views/ScheduleTimelineView.hpp"
#include "VeskUI/Lights/Views/LightsFollowStatusLine.hpp"
#include "VeskUI/Lights/Views/LightsInfoViews.hpp"
#include "VeskUI/Lights/Views/LightsWearToggle.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QAccessible>
#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using enum KeyControl;

// The two colours differ so that a test can tell which key a dot or tint came from. The
// dereference needs text that fromHex can parse.
const KeyColor keySchemePurple = *KeyColor::fromHex("#9B5CFF");
const KeyColor keySchemePink = *KeyColor::fromHex("#FF4FA3");

// Gives each listed key the same purple and leaves the other keys' light unset. Uuid() compares
// equal on each call, so schemes made here are not told apart by id.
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
    // No brightness and a brightness of 0 are different cases: the first adds nothing to the text,
    // the second is written as "Brilho 0 de 9". The brightness is named even when no key is lit.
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
    // The inner scope takes over from the Portuguese one while it lives, so the same summary is
    // now built from English words and an English plural.
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ(KeyLightSchemeSummary::detail(keySchemeWith({f1, f2}, 7)), "2 keys · Brightness 7 of 9");
}

TEST(KeyLightSchemeSummaryTests, TheDotsAreTheFirstFourColoursInKeyOrder) {
    KeyLightScheme scheme = keySchemeWith({}, std::nullopt);
    EXPECT_TRUE(KeyLightSchemeSummary::dotColors(scheme).empty());
    // Listed out of order on purpose: the dots must come as F2, End, knob press, giving pink,
    // purple, pink. The knob press therefore sorts after the keys.
    scheme.colors = {{knobPress, keySchemePink}, {end, keySchemePurple}, {f2, keySchemePink}};
    EXPECT_EQ(KeyLightSchemeSummary::dotColors(scheme),
              (std::vector{keySchemePink, keySchemePurple, keySchemePink}));
    // Seven keys are coloured now, but only four dots are drawn. In key order these are F1 white,
    // F2 pink, F5 white and F9 white; F12, End and the knob press are left out.
    for (KeyControl control : {f1, f5, f9, f12}) {
        scheme.colors.emplace(control, KeyColor::white);
    }
    EXPECT_EQ(KeyLightSchemeSummary::dotColors(scheme),
              (std::vector{KeyColor::white, keySchemePink, KeyColor::white, KeyColor::white}));
}

// The tint is asked for by pointer, and null stands for no scheme. A scheme without colours falls
// back to the accent in the same way.
TEST(KeyLightSchemeSummaryTests, BandsTakeTheSchemesFirstColourElseTheAccent) {
    KeyLightScheme scheme = keySchemeWith({}, std::nullopt);
    EXPECT_EQ(KeyLightSchemeSummary::tint(nullptr), Palette::accent());
    EXPECT_EQ(KeyLightSchemeSummary::tint(&scheme), Palette::accent());
    // F3 comes before the knob press in key order, so purple wins although pink is listed first.
    scheme.colors = {{knobPress, keySchemePink}, {f3, keySchemePurple}};
    EXPECT_EQ(KeyLightSchemeSummary::tint(&scheme), Tone::fromHex(keySchemePurple.rgbValue()));
}

TEST(KeyLightRuleOrderModelTests, TheRuleInForceFollowsTheActiveLayer) {
    using enum KeyLightLayerKind;
    // Both app layers belong to the app rule. A forced scheme and the profile's own colours belong
    // to neither rule, so no chip may claim them.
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
            // When no rule is in force, rule is empty and compares unequal to every chip's kind,
            // so this line also checks that both chips are unlit.
            EXPECT_EQ(chip.isLit, chip.kind == rule) << rawValue(layer);
        }
    }
}

// An order is well formed when it holds each of the two rules once. Anything else, whether empty,
// doubled or short, is shown as app then schedule, but still offers the reset because the stored
// value is not the default.
TEST(KeyLightRuleOrderModelTests, AnIllFormedStoredOrderShowsTheDefaultWithTheReset) {
    using enum LightRuleKind;
    SequenceUuidGenerator ids;
    Configuration configuration = Configuration::factory(ids);
    // Reduces a model to the kinds of its chips, left to right, so that the order shown can be
    // compared with a plain list.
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
        // The limits depend on the place shown, not on the stored order: the first chip cannot go
        // up and the last cannot go down, even when the stored order is empty.
        EXPECT_FALSE(model.canGivePriority(model.chips.front()));
        EXPECT_TRUE(model.canLowerPriority(model.chips.front()));
        EXPECT_TRUE(model.canGivePriority(model.chips.back()));
        EXPECT_FALSE(model.canLowerPriority(model.chips.back()));
    }
}

TEST(KeyLightRuleOrderModelTests, OnlyTheOtherRulesExactNameIsTakenFromADrop) {
    using enum LightRuleKind;
    // The receiving chip is the app rule throughout, so "schedule" is the one text it may take.
    // Its own name, another case, a trailing blank, a shortened name and two names on two lines
    // are all refused.
    const struct {
        std::optional<std::string_view> text;
        std::optional<LightRuleKind> dropped;
    } cases[] = {{"schedule", schedule}, {"app", std::nullopt},          {std::nullopt, std::nullopt},
                 {"", std::nullopt},     {"Schedule", std::nullopt},     {"schedule ", std::nullopt},
                 {"ap", std::nullopt},   {"app\nschedule", std::nullopt}};
    for (const auto& [text, dropped] : cases) {
        EXPECT_EQ(keyLightRuleDropped(text, app), dropped) << text.value_or("(nothing)");
    }
    // The text a chip sends when dragged must be exactly what keyLightRuleDropped() accepts;
    // changing one without the other would stop drops from working.
    EXPECT_EQ(keyLightRuleDragText(schedule), "schedule");
}

TEST(KeyLightSchemeEditorModelTests, SectionValues) {
    // The two ends come from separate calls, so keys() has to view the same storage each time. The
    // list has sixteen keys and leaves out the knob press, which has no light.
    EXPECT_EQ(std::vector(KeyLightSchemeEditorModel::keys().begin(), KeyLightSchemeEditorModel::keys().end()),
              (std::vector{f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, forwardDelete, pageUp, pageDown,
                           end}));
    // The editor shows levels from 1 to 9. A scheme without a brightness is shown at 5, and a
    // stored 0 is raised to 1 for display.
    const struct {
        std::optional<int> brightness;
        int shown;
    } levels[] = {{std::nullopt, 5}, {0, 1}, {1, 1}, {7, 7}, {9, 9}};
    for (const auto& [brightness, shown] : levels) {
        EXPECT_EQ(KeyLightSchemeEditorModel::shownBrightness(keySchemeWith({}, brightness)), shown);
    }
    // Addresses are compared, not values: looking a choice up by its value or by its id must lead
    // to the very entry in the list. The lookup by id gives null for an unknown id.
    for (const auto& choice : KeyLightSchemeEditorModel::otherKeysChoices()) {
        EXPECT_EQ(&KeyLightSchemeEditorModel::otherKeysChoice(choice.value), &choice);
        EXPECT_EQ(KeyLightSchemeEditorModel::otherKeysChoice(choice.id), &choice);
    }
    EXPECT_EQ(KeyLightSchemeEditorModel::otherKeysChoice("elsewhere"), nullptr);
}

// Builds a band from minutes since midnight, so 540 is 09:00. The minutes must be a valid clock
// time, as the results are dereferenced. Both ids are Uuid(), which lets two bands with the same
// times and days compare equal.
ScheduleRule keySchemeBand(int start, int end, std::set<Weekday> days) {
    return {Uuid(), *ClockTime::fromMinutes(start), *ClockTime::fromMinutes(end), std::move(days), Uuid()};
}

TEST(ScheduleRuleDraftTests, ValidityProblemAndMidnight) {
    using enum Weekday;
    // A band crosses midnight when its end comes before its start: 1320 to 360 is 22:00 to 06:00,
    // and 1080 to 0 is 18:00 to 00:00. Equal times are a problem, not a band of a whole day, and
    // that problem is reported before a missing day.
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
        // Validity and the problem sentence are two views of one state; a draft is valid exactly
        // when it has nothing to report.
        EXPECT_EQ(draft.isValid(), !problem.has_value());
        EXPECT_EQ(draft.crossesMidnight(), crossesMidnight) << band.start.text() << "-" << band.end.text();
    }
}

TEST(ScheduleRuleDraftTests, EditsWhileInvalidAreStoredWholeByTheFirstValidEdit) {
    using enum Weekday;
    // Each edit returns the band to store, or nothing while the draft is invalid. The draft starts
    // as 09:00 to 18:00 on Monday and is broken in two ways, then mended one way at a time.
    ScheduleRuleDraft draft(keySchemeBand(540, 1080, {monday}));
    EXPECT_EQ(draft.setEnd(*ClockTime::fromMinutes(540)), std::nullopt) << "09:00 to 09:00";
    // Toggling the only chosen day takes it away, so the draft now has equal times and no day.
    EXPECT_EQ(draft.toggle(monday), std::nullopt);
    EXPECT_EQ(draft.setStart(*ClockTime::fromMinutes(480)), std::nullopt) << "still no day";
    const std::optional<ScheduleRule> stored = draft.toggle(friday);
    ASSERT_TRUE(stored.has_value());
    // The stored band carries the edits that returned nothing along the way: start 08:00, end
    // 09:00, Friday instead of Monday. Storing only the last edit would lose the new times.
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
    // The returned band has to combine the drag's end of 20:00 with the days of the draft. Had
    // follow() ignored the outside change, this tick would put the old end of 18:00 back.
    const ScheduleRule ticked = *draft.toggle(friday);
    EXPECT_EQ(ticked.end, *ClockTime::fromMinutes(1200));
    EXPECT_EQ(ticked.days, (std::set{monday, tuesday, friday}));
    // An invalid draft keeps its edits while the stored band stays as the row last committed it.
    draft.setEnd(ticked.start);
    // The end was just set to the start, so the draft is invalid. The band passed here equals the
    // row's last commit, which means nothing changed elsewhere and the unfinished edit must
    // survive.
    draft.follow(ticked);
    EXPECT_FALSE(draft.isValid());
}

TEST(ScheduleConflictsTests, ACrossingPairNamesEachOtherAndInvalidBandsAreNeverNamed) {
    using enum Weekday;
    UIStrings::bootstrap();
    const L10n::LanguageScope portuguese(AppLanguage::portuguese, {});
    SequenceUuidGenerator ids;
    // Gives each band an id of its own, since keySchemeBand() gives them all the same one and the
    // list passed to warning() also contains the band being asked about.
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
    // The first band is 09:00 to 18:00 and the second 17:00 to 20:00, both on Monday, so they
    // share the hour from 17:00. Each sentence names the other band by its full times, not by the
    // shared part.
    EXPECT_EQ(ScheduleConflicts::warning(rules[0], rules), "Cruza com 17:00 a 20:00");
    EXPECT_EQ(ScheduleConflicts::warning(rules[1], rules), "Cruza com 09:00 a 18:00");
    EXPECT_EQ(ScheduleConflicts::warning(rules[2], rules), std::nullopt) << "another weekday";
    // Sunday night runs into Monday morning.
    EXPECT_EQ(ScheduleConflicts::warning(rules[3], rules), "Cruza com 01:00 a 02:00");
    // The overlap is found from the other side as well: Monday 01:00 to 02:00 lies in the part of
    // Sunday's 22:00 to 06:00 band that falls on Monday.
    EXPECT_EQ(ScheduleConflicts::warning(rules[4], rules), "Cruza com 22:00 a 06:00");
    // The invalid bands lie inside the first one yet neither get nor give a sentence.
    EXPECT_EQ(ScheduleConflicts::warning(rules[5], rules), std::nullopt);
    EXPECT_EQ(ScheduleConflicts::warning(rules[6], rules), std::nullopt);
    const L10n::LanguageScope english(AppLanguage::english, {});
    // A Thursday night until 10:30 crosses a Friday morning band.
    const std::vector<ScheduleRule> withNight = {band(600, 660, {friday}), band(480, 720, {friday}),
                                                 band(1320, 630, {thursday})};
    // The band asked about is Friday 10:00 to 11:00. It meets the 08:00 to 12:00 band and the last
    // half hour of Thursday's night, and one sentence names both, separated by a comma.
    EXPECT_EQ(ScheduleConflicts::warning(withNight[0], withNight), "Overlaps 08:00 to 12:00, 22:00 to 10:30");
}

TEST(ScheduleStripGeometryTests, PiecesNamesAndTheNowMarkOnTheStrip) {
    using namespace ScheduleStripGeometry;
    // A minute is placed in proportion to the strip's width: 720 of 1440 minutes on 1440 points is
    // 720, and minute 1440 lies at the right end whatever the width.
    EXPECT_DOUBLE_EQ(x(720, 1440), 720);
    EXPECT_DOUBLE_EQ(x(1440, 300), 300);
    // A Span holds a start and a width, so 09:00 to 18:00 starts at 540 and is 540 wide, not 540
    // to 540.
    EXPECT_EQ(piece(540, 1080, 1440), (Span{540, 540}));
    // Fifteen minutes on 300 points are about 3.1 points: drawn 4 wide at their start.
    EXPECT_EQ(piece(600, 615, 300), (Span{125, 4}));
    // The limit itself is too narrow: a piece needs more than 46 points before its name is
    // written.
    EXPECT_FALSE(showsName(46));
    EXPECT_TRUE(showsName(46.5));
    // The mark is kept within the strip at both ends. On 300 points noon lies at 150 and the mark
    // starts one point before it, at 149; for 23:59 that would be about 298.8, but it stops at
    // 298.
    EXPECT_DOUBLE_EQ(nowMarkX(0, 300), 0);
    EXPECT_DOUBLE_EQ(nowMarkX(720, 300), 149);
    EXPECT_DOUBLE_EQ(nowMarkX(1439, 300), 298);
}

// A band of the timeline tests, by minutes since midnight.
ScheduleRule timelineBand(std::uint8_t id, int start, int end, std::set<Weekday> days = {Weekday::monday}) {
    // Only the last byte differs between ids, so bands made with different numbers can be told
    // apart, and a test can name the band whose edge was grabbed.
    Uuid::Bytes bytes{};
    bytes.back() = id;
    return {Uuid(bytes), *ClockTime::fromMinutes(start), *ClockTime::fromMinutes(end), std::move(days),
            Uuid()};
}

// A drag on a strip 1440 points wide, one point a minute: pressed at `from`, moved through `through`
// and released at `to`.
struct TimelineDragRun {
    // The preview is empty when there is nothing to draw, for instance while a start has been
    // dragged past its end.
    std::optional<ScheduleTimelineDrag::Preview> preview;
    // The edit is what the release asks to have stored. It is empty when the gesture changes
    // nothing, so a run can have a preview and still no edit.
    std::optional<ScheduleTimelineDrag::Edit> edit;
};

// Passes the same height to press and move, so only the horizontal distance counts towards the
// drag threshold. An empty firstScheme stands for a configuration without schemes.
TimelineDragRun timelineDrag(const ScheduleTimelineModel& model, double from, double through, double to,
                             std::optional<Uuid> firstScheme = Uuid()) {
    SequenceUuidGenerator ids{50};
    ScheduleTimelineDrag drag;
    drag.press(from, 10);
    drag.move(through, 10, 1440, model);
    // The preview has to be read before the release, because releasing ends the drag.
    TimelineDragRun run{drag.preview(model), {}};
    run.edit = drag.release(to, 1440, model, firstScheme, ids);
    // A release ends the gesture whether or not it produced an edit.
    EXPECT_FALSE(drag.isDragging());
    return run;
}

TEST(ScheduleTimelineDragTests, CreatingABandSnapsToTheGridOnTheShownDay) {
    const ScheduleTimelineModel empty({}, Weekday::wednesday);
    // Builds the band a drag is expected to create. Its day is Wednesday because that is the day
    // the empty model shows.
    const auto made = [](int start, int end) {
        return ScheduleRule{Uuid(),
                            *ClockTime::fromMinutes(start),
                            *ClockTime::fromMinutes(end),
                            {Weekday::wednesday},
                            Uuid()};
    };
    // Points equal minutes here, and both ends snap to the nearest quarter of an hour: 485 goes
    // down to 480 and 650 to 645, while 487 goes to 480 but 488 to 495. Positions off the strip
    // are held at 0 and 1440.
    const struct {
        double from, to;
        std::optional<std::pair<int, int>> preview, band;
    } cases[] = {
        {485, 650, {{480, 645}}, {{480, 645}}}, // 08:05 to 10:50
        {650, 485, {{480, 645}}, {{480, 645}}}, // the other way round
        {480, 487, std::nullopt, std::nullopt}, // both ends snap to 08:00
        {480, 488, {{480, 495}}, {{480, 495}}},
        {-20, 1500, {{0, 1440}}, std::nullopt}, // the whole day is no band
    };
    for (const auto& [from, to, preview, band] : cases) {
        const TimelineDragRun run = timelineDrag(empty, from, to, to);
        // Stops the test if only one side has a value, as the lines below read the preview without
        // checking again.
        ASSERT_EQ(run.preview.has_value(), preview.has_value()) << from << " → " << to;
        if (preview) {
            EXPECT_EQ(run.preview->lowerMinute, preview->first);
            EXPECT_EQ(run.preview->upperMinute, preview->second);
            EXPECT_FALSE(run.preview->crosses);
        }
        ASSERT_EQ(run.edit.has_value(), band.has_value()) << from << " → " << to;
        if (band) {
            EXPECT_EQ(run.edit->kind, ScheduleTimelineDrag::Edit::Kind::add);
            ScheduleRule expected = made(band->first, band->second);
            // The new band's id comes from the generator, so it is copied over. Everything else is
            // still compared, including the scheme, which must be the firstScheme passed to the
            // drag.
            expected.id = run.edit->rule.id;
            EXPECT_EQ(run.edit->rule, expected);
        }
    }
    EXPECT_FALSE(timelineDrag(empty, 485, 650, 650, std::nullopt).edit) << "no scheme to give it";

    // Moving 2 points across and 1 down does not start a drag. The release at 650 is far away, but
    // the distance of the release alone must not turn a click into a band.
    ScheduleTimelineDrag still;
    SequenceUuidGenerator ids;
    still.press(485, 10);
    still.move(487, 11, 1440, empty);
    EXPECT_FALSE(still.isDragging()) << "under the threshold";
    EXPECT_FALSE(still.release(650, 1440, empty, Uuid(), ids));
}

TEST(ScheduleTimelineDragTests, APressGrabsTheNearestRealEdgeOrNothingInsideABand) {
    const ScheduleRule morning = timelineBand(1, 540, 720);
    const ScheduleRule afternoon = timelineBand(2, 720, 900);
    const ScheduleTimelineModel one({morning}, Weekday::monday);
    const ScheduleTimelineModel two({morning, afternoon}, Weekday::monday);
    const ScheduleTimelineModel overnight({timelineBand(3, 1320, 360)}, Weekday::tuesday);
    // Reports what a press at one point takes hold of. The move of 30 points is there to pass the
    // threshold, and the target is read while the drag is still under way.
    const auto grabbed = [](const ScheduleTimelineModel& model, double at) {
        ScheduleTimelineDrag drag;
        drag.press(at, 10);
        drag.move(at + 30, 10, 1440, model);
        return drag.target();
    };
    // An edge can be grabbed from a little way off: 735 is 15 minutes after the end at 720, and
    // 521 is 19 minutes before the start at 540.
    EXPECT_EQ(grabbed(one, 735), TimelineDragTarget::resizeEnd(morning.id));   // 12:15, outside the band
    EXPECT_EQ(grabbed(one, 521), TimelineDragTarget::resizeStart(morning.id)); // 08:41
    // At 690 the nearest edge is 30 minutes away, too far to grab. Since the point lies inside a
    // band, the press does not begin a new band either.
    EXPECT_EQ(grabbed(one, 690), std::nullopt);                                // 11:30, inside it
    // One band ends at 720 where the next begins, so both edges are equally near. The order of the
    // bands decides.
    EXPECT_EQ(grabbed(two, 720), TimelineDragTarget::resizeEnd(morning.id)) << "equal distance: first found";
    // On Tuesday this band shows only its part from 00:00 to 06:00. Its real start is 22:00 on
    // Monday, so the left end of the piece is not an edge that can move.
    EXPECT_EQ(grabbed(overnight, 0), std::nullopt) << "a morning piece has no start to grab";

    // The rest of a gesture that grabbed nothing does nothing.
    EXPECT_FALSE(timelineDrag(one, 690, 1000, 1000).edit);
}

TEST(ScheduleTimelineDragTests, ResizingMovesOneEdgeAndMayRunPastMidnight) {
    const ScheduleRule band = timelineBand(1, 480, 720);
    const ScheduleTimelineModel model({band, timelineBand(2, 900, 1020)}, Weekday::monday);

    // The start dragged past the end: nothing to preview, stored as a band over midnight.
    const TimelineDragRun past = timelineDrag(model, 480, 840, 840);
    // The start goes from 08:00 to 14:00 while the end stays at 12:00. No single stretch of the
    // shown day fits that, so there is no preview, yet the edit is valid as a band running into
    // the next day.
    EXPECT_FALSE(past.preview);
    ASSERT_TRUE(past.edit);
    // Resizing replaces the existing band instead of adding one, and only the dragged edge
    // changes.
    EXPECT_EQ(past.edit->kind, ScheduleTimelineDrag::Edit::Kind::replace);
    EXPECT_EQ(past.edit->rule.start, *ClockTime::fromHourMinute(14, 0));
    EXPECT_EQ(past.edit->rule.end, band.end);

    // The end released beyond the right end ends at midnight.
    const TimelineDragRun late = timelineDrag(model, 720, 1500, 1500);
    ASSERT_TRUE(late.edit);
    // 1500 is held at 1440, the end of the day. A clock time has no 24:00, so this is stored as
    // 00:00, which a band reads as the midnight after its start.
    EXPECT_EQ(late.edit->rule.end, ClockTime::midnight());
    EXPECT_EQ(late.edit->rule.start, band.start);
    ASSERT_TRUE(late.preview);
    EXPECT_TRUE(late.preview->crosses) << "it reaches over the other band";

    // An end dragged back onto the start changes nothing.
    EXPECT_FALSE(timelineDrag(model, 720, 480, 480).edit);

    // A create over a band previews the crossing and is stored all the same.
    const TimelineDragRun over = timelineDrag(model, 1200, 600, 600);
    // The press at 1200 is three hours past the nearest band, so it starts a new one. Dragged back
    // to 600 it covers 10:00 to 20:00 and overlaps both bands; the crossing is shown as a hint and
    // does not stop the edit.
    ASSERT_TRUE(over.preview);
    EXPECT_TRUE(over.preview->crosses);
    ASSERT_TRUE(over.edit);
    EXPECT_EQ(over.edit->kind, ScheduleTimelineDrag::Edit::Kind::add);

    // The dragged band never crosses itself: its evening piece under the preview of its morning end.
    const ScheduleRule nights = timelineBand(3, 1320, 360, {Weekday::monday, Weekday::tuesday});
    // The band repeats on Monday and Tuesday, so Tuesday shows two pieces of it: the morning from
    // 0 to 360 and the evening from 1320 to 1440.
    const ScheduleTimelineModel tuesday({nights}, Weekday::tuesday);
    const TimelineDragRun longer = timelineDrag(tuesday, 360, 1400, 1400);
    // The end dragged to 1400 snaps to 1395 and the preview runs from 0 over the start of the
    // evening piece at 1320. That piece belongs to the band being dragged and is therefore left
    // out of the crossing check.
    ASSERT_TRUE(longer.preview);
    EXPECT_EQ(longer.preview->lowerMinute, 0);
    EXPECT_FALSE(longer.preview->crosses);
}

// Adds to the store fixture what the widget tests need: simulated drops, access to accessibility
// actions, and short ways to add and read schemes. The fixture for the time bands builds on it.
class KeySchemeViewsTest : public AppStoreTest {
protected:
    // A drag over the chip, then the drop when the chip takes it, as the desktop delivers them.
    static void dropText(QWidget* target, const std::optional<QString>& text, bool expectAccepted) {
        // With no text given the data stays empty, which stands for dragging something that has no
        // text at all.
        QMimeData data;
        if (text) {
            data.setText(*text);
        }
        const QPointF place(5, 5);
        QDragEnterEvent enter(place.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        EXPECT_EQ(enter.isAccepted(), expectAccepted) << text.value_or("(nothing)").toStdString();
        // A refused drag gets no drop event, so the unchanged configuration afterwards comes from
        // the refusal itself.
        if (enter.isAccepted()) {
            QDropEvent drop(place, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
            EXPECT_TRUE(drop.isAccepted());
        }
    }

    // Reaches the actions the way assistive technologies do, without going through the context
    // menu. The widget must offer an action interface for the result to be used.
    static QAccessibleActionInterface* actionsOf(QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->actionInterface();
    }

    // Goes through the same store call as the user interface and returns the new id. The scheme
    // has to be accepted, so this cannot be used once the limit on schemes is reached.
    Uuid addScheme(std::string_view name) { return store->keyLights().addKeyLightScheme(name).value(); }

    // Looks the scheme up again on each call, so a test sees the latest stored state. The id must
    // still be in the configuration, since the result is dereferenced.
    const KeyLightScheme& scheme(const Uuid& id) const { return *keyLightScheme(configuration(), id); }

    // Keeps the texts in Portuguese for the whole test. A test may open another scope inside it,
    // which then applies until that scope ends.
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

TEST_F(KeySchemeViewsTest, TheStripReadsInOrderAndSwapsOnADropOfTheOtherChip) {
    KeyLightRuleOrderStrip strip(store->keyLights());
    strip.show();
    EXPECT_EQ(strip.accessibleName(), "Ordem de prioridade");
    EXPECT_EQ(strip.shownTexts(),
              (QStringList{"Quem vale primeiro", "Forçado", "Por app", "Por horário", "Cores padrão"}));
    EXPECT_TRUE(strip.resetButton()->isHidden());
    QStringList ends;
    // Collects the two ends that never move. They state their fixed place in their accessible name
    // and are never lit, in contrast to the chips between them.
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
        // The displayed name "Por horário" is refused too: a drop is matched against the rule's
        // internal name, so it does not depend on the language.
        dropText(first, text, false);
    }
    EXPECT_EQ(configuration().keyLightPrecedence, defaultLightRuleOrder());

    // The first chip stands for the app rule, so the other rule's name is accepted and the two
    // swap. The reset appears because the order is no longer the default.
    dropText(first, QString("schedule"), true);
    EXPECT_EQ(configuration().keyLightPrecedence,
              (LightRuleOrder{LightRuleKind::schedule, LightRuleKind::app}));
    EXPECT_EQ(strip.shownTexts(),
              (QStringList{"Quem vale primeiro", "Forçado", "Por horário", "Por app", "Cores padrão"}));
    EXPECT_FALSE(strip.resetButton()->isHidden());
    EXPECT_EQ(strip.resetButton()->accessibleName(), "Ordem padrão");
    // The chips belong to places, not to rules: after the swap the same two widgets stay where
    // they are and take over each other's names.
    EXPECT_EQ(first->accessibleName(), "Por horário");
    EXPECT_EQ(second->accessibleName(), "Por app");

    QTest::mouseClick(strip.resetButton(), Qt::LeftButton);
    EXPECT_EQ(configuration().keyLightPrecedence, defaultLightRuleOrder());
    EXPECT_TRUE(strip.resetButton()->isHidden());
}

TEST_F(KeySchemeViewsTest, TheEndsOfferEveryMoveToAssistiveTechnologiesButTheMenuOnlyThoseThatMove) {
    KeyLightRuleOrderStrip strip(store->keyLights());
    KeyLightRuleChip* first = strip.chips()[0];
    KeyLightRuleChip* second = strip.chips()[1];
    // Lists which entries of a chip's menu can be chosen, with giving priority first and lowering
    // it second.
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
    // The place in the order is exposed as the value, since a screen reader cannot see the
    // arrangement.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(first)->text(QAccessible::Value), "1 de 2");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(second)->text(QAccessible::Value), "2 de 2");

    for (KeyLightRuleChip* chip : {first, second}) {
        EXPECT_EQ(actionsOf(chip)->actionNames(), (QStringList{"Dar prioridade", "Dar menos prioridade"}));
    }
    // These two moves lead nowhere, as the chips are already at the ends. They can be called all
    // the same and must leave the order as it is.
    actionsOf(first)->doAction("Dar prioridade");
    actionsOf(second)->doAction("Dar menos prioridade");
    EXPECT_EQ(configuration().keyLightPrecedence, defaultLightRuleOrder());

    actionsOf(second)->doAction("Dar prioridade");
    EXPECT_EQ(configuration().keyLightPrecedence,
              (LightRuleOrder{LightRuleKind::schedule, LightRuleKind::app}));
    EXPECT_EQ(first->accessibleName(), "Por horário");
    // The first chip now holds the schedule rule. Lowering it through the menu brings the default
    // order back, so the menu and the accessibility action end in the same edit.
    first->contextMenu()->actions().at(1)->trigger();
    EXPECT_EQ(configuration().keyLightPrecedence, defaultLightRuleOrder());

    // In English the actions carry the English names.
    const L10n::LanguageScope english(AppLanguage::english, {});
    // A second strip is built inside the English scope, so the names it gives its actions when
    // made are English from the start.
    KeyLightRuleOrderStrip translated(store->keyLights());
    EXPECT_EQ(actionsOf(translated.chips()[0])->actionNames(),
              (QStringList{"Give priority", "Lower priority"}));
    EXPECT_EQ(translated.shownTexts(),
              (QStringList{"Who wins first", "Forced", "By app", "By time", "Default colours"}));
}

TEST_F(KeySchemeViewsTest, AnIllFormedOrderShowsTheDefaultAndMovesNothingUntilReset) {
    // Writes the empty order straight into the configuration, because the strip itself offers only
    // complete orders.
    store->apply([](Configuration changed) {
        changed.keyLightPrecedence = {};
        return changed;
    });
    KeyLightRuleOrderStrip strip(store->keyLights());
    // The first two texts are the heading and the forced end, so two texts from position 2 are the
    // movable chips.
    EXPECT_EQ(strip.shownTexts().mid(2, 2), (QStringList{"Por app", "Por horário"}));
    EXPECT_FALSE(strip.resetButton()->isHidden());
    // The chip still accepts the drop, but swapping two places needs a well-formed order to start
    // from. The stored order has to stay empty until the reset writes the default.
    dropText(strip.chips()[0], QString("schedule"), true);
    actionsOf(strip.chips()[1])->doAction("Dar prioridade");
    EXPECT_EQ(configuration().keyLightPrecedence, LightRuleOrder{});
    QTest::mouseClick(strip.resetButton(), Qt::LeftButton);
    EXPECT_EQ(configuration().keyLightPrecedence, defaultLightRuleOrder());
    EXPECT_TRUE(strip.resetButton()->isHidden());
}

TEST_F(KeySchemeViewsTest, TheChipOfTheRuleInForceIsLitAndFollowsWhatDecides) {
    KeyLightRuleOrderStrip strip(store->keyLights());
    // Reads the lit state of the two movable chips in the order shown, so {true, false} means the
    // app rule while the default order holds.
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
    // The colour alone is not enough. Colours must also follow the app, and the editor must be
    // known to be in front, before its layer becomes the active one.
    store->keyLights().setKeyColorsFollowApp(true);
    store->frontmostApp.set(editorApp);
    // The fixture's one store runs on the last running application made.
    runtimes.back()->frontmostAppDidChangeForKeyColors(editorApp);
    // Confirms what decides before looking at the strip, so a failure here points to the setup and
    // not to the chips.
    EXPECT_EQ(store->keyLights().keyLightExplanation().active.kind, KeyLightLayerKind::appColors);
    EXPECT_EQ(lit(), (std::vector{true, false}));

    // A forced scheme wins over both rules.
    store->keyLights().forceKeyLightScheme(addScheme("Foco"));
    // Forcing a scheme makes the manual layer active, which neither rule stands for, so both chips
    // go dark although the editor is still in front.
    EXPECT_EQ(lit(), (std::vector{false, false}));
}

TEST_F(KeySchemeViewsTest, TheRowShowsItsSchemeAndHandsEachButtonToItsOwner) {
    std::vector<std::string> called;
    // Makes a callback that notes its own name. The name is copied into it, while the list is held
    // by reference and must outlive the rows.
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
    // Five keys have a colour, but a row draws at most four dots.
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
    // The row stores nothing itself; each click reaches just its own callback, once, in the order
    // clicked.
    EXPECT_EQ(called, (std::vector<std::string>{"force", "edit", "duplicate", "remove"}));

    // Forced: the mark shows, and forcing again still calls its owner.
    KeyLightSchemeRow forced(keySchemeWith({}, std::nullopt), true,
                             {.edit = {}, .duplicate = {}, .remove = {}, .force = record("force again")});
    // Only the force callback is set in this row, so force is the only button the test clicks.
    forced.show();
    ASSERT_NE(forced.forcedMark(), nullptr);
    EXPECT_TRUE(forced.forcedMark()->isVisible());
    // A scheme without colours still shows one dot, drawn as a ring, so the row does not look
    // empty. The dots come as plain widgets, hence the cast.
    ASSERT_EQ(forced.dots().size(), 1u);
    EXPECT_TRUE(static_cast<KeySchemeDot*>(forced.dots().front())->showsRing());
    EXPECT_EQ(forced.detailText(), "sem cores");
    EXPECT_TRUE(forced.button(Button::force)->isEnabled());
    QTest::mouseClick(forced.button(Button::force), Qt::LeftButton);
    EXPECT_EQ(called.back(), "force again");
}

TEST_F(KeySchemeViewsTest, ASummaryTooLongForItsRowTakesALinePerPartRatherThanBeingCut) {
    const L10n::LanguageScope english(AppLanguage::english, {});
    // Fixes the width and lets Qt lay the row out before it is returned, since the number of lines
    // is settled by the layout. The actions are empty because no button is clicked.
    const auto rowOf = [](const KeyLightScheme& scheme, int width) {
        auto row = std::make_unique<KeyLightSchemeRow>(scheme, false, KeyLightSchemeRow::Actions{});
        row->setFixedWidth(width);
        row->show();
        QApplication::processEvents();
        return row;
    };
    const KeyLightScheme bright = keySchemeWith({f1, f2, f3, f8, f12}, 3);
    // At 296 the two parts, keys and brightness, do not fit side by side, so each takes a line and
    // the row grows taller. At 600 they share one line again.
    EXPECT_EQ(rowOf(bright, 296)->detailLineCount(), 2);
    EXPECT_GT(rowOf(bright, 296)->height(), rowOf(keySchemeWith({f1}, std::nullopt), 296)->height());
    EXPECT_EQ(rowOf(bright, 600)->detailLineCount(), 1);
    // With no brightness there is only one part, so even the narrow row keeps a single line.
    EXPECT_EQ(rowOf(keySchemeWith({f1, f2}, std::nullopt), 296)->detailLineCount(), 1);
}

TEST_F(KeySchemeViewsTest, TheEditorHasSixteenKeysWhoseColoursComeAndGoThroughThePopover) {
    const Uuid night = addScheme("Noite");
    store->keyLights().setKeyLightSchemeColor(keySchemePurple, f1, night);
    // The knob press gets a colour through the store because the editor has no button for it. It
    // is there to show that the editor's changes leave it alone.
    store->keyLights().setKeyLightSchemeColor(keySchemePurple, knobPress, night);
    KeyLightSchemeEditorSheet sheet(store->keyLights(), night, [] {});
    sheet.show();
    QStringList names;
    for (const KeyLightSchemeKeyButton* button : sheet.keyButtons()) {
        names << button->accessibleName();
    }
    EXPECT_EQ(names.size(), 16);
    EXPECT_EQ(names.front(), "Escolher a cor de F1");
    // F1 to F12 take places 0 to 11, so the first key after them is at 12.
    EXPECT_EQ(names.at(12), "Escolher a cor de Del");
    EXPECT_EQ(names.back(), "Escolher a cor de End");

    KeyLightSchemeKeyButton* f1Button = sheet.keyButtons().front();
    KeyLightSchemeKeyButton* f2Button = sheet.keyButtons().at(1);
    // A colour is announced by name to screen readers. A key without one has an empty value and is
    // drawn as a ring.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f1Button)->text(QAccessible::Value), "Roxo");
    EXPECT_FALSE(f1Button->dot()->showsRing());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f2Button)->text(QAccessible::Value), "");
    EXPECT_TRUE(f2Button->dot()->showsRing());

    // A key without a colour: the editor shows its default and applies nothing until a choice.
    QTest::mouseClick(f2Button, Qt::LeftButton);
    ASSERT_NE(f2Button->editor(), nullptr);
    EXPECT_TRUE(f2Button->isPicking());
    // There is nothing to remove yet. Opening the popover must not store the colour it starts
    // with, or just looking at a key would light it.
    EXPECT_FALSE(f2Button->editor()->removeButton()->isEnabled());
    EXPECT_EQ(scheme(night).colors.count(f2), 0u);
    QLineEdit* hex = f2Button->editor()->hexField();
    // Selecting the text makes the typing replace the value shown instead of adding to it.
    hex->selectAll();
    QTest::keyClicks(hex, "#FF4FA3");
    // The colour is stored as soon as the field holds a complete value, without Return or leaving
    // the field.
    EXPECT_EQ(scheme(night).colors.at(f2), keySchemePink);
    EXPECT_FALSE(f2Button->dot()->showsRing());
    EXPECT_TRUE(f2Button->editor()->removeButton()->isEnabled());

    // Removing takes the key out of the scheme: the ring is back.
    QTest::mouseClick(f2Button->editor()->removeButton(), Qt::LeftButton);
    // The entry itself is erased, so the key falls back to the setting for the other keys instead
    // of keeping a black or default colour.
    EXPECT_EQ(scheme(night).colors.count(f2), 0u);
    EXPECT_TRUE(f2Button->dot()->showsRing());
    EXPECT_EQ(scheme(night).colors.at(knobPress), keySchemePurple) << "the knob press is not the editor's";
}

TEST_F(KeySchemeViewsTest, TheNameFieldKeepsWhatWasTypedWhileTheStoreKeepsTheCleanedName) {
    const Uuid night = addScheme("Noite");
    KeyLightSchemeEditorSheet sheet(store->keyLights(), night, [] {});
    sheet.show();
    QLineEdit* field = sheet.nameField();
    EXPECT_EQ(field->text(), "Noite");
    EXPECT_EQ(field->accessibleName(), "Nome do esquema");
    EXPECT_EQ(field->placeholderText(), "Nome do esquema");
    // It opens on the name, chosen whole, so that what is typed first replaces it.
    EXPECT_EQ(sheet.focusWidget(), field);
    EXPECT_EQ(field->selectedText(), "Noite");

    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "");
    // A scheme needs a name, so an empty field stores the fallback "Esquema". The field stays
    // empty, or the user could never clear it to type something new.
    EXPECT_EQ(scheme(night).name, "Esquema");
    // Blanks alone count as no name, so the fallback stays.
    QTest::keyClicks(field, "   ");
    EXPECT_EQ(scheme(night).name, "Esquema");

    field->clear();
    // The phrase has 16 characters, so four copies make 64, cut here to 50. The store keeps the
    // first 40, which end inside a word and leave no blank at the end to trim.
    const QString fifty = QString("Madrugada longa ").repeated(4).left(50);
    QTest::keyClicks(field, fifty);
    EXPECT_EQ(field->text(), fifty);
    EXPECT_EQ(QString::fromStdString(scheme(night).name), fifty.left(40));

    // A name changed elsewhere does not reach the field.
    store->keyLights().renameKeyLightScheme(night, "Madrugada");
    // While the sheet is open the field is not refilled from the store. That is also what keeps
    // the 50 typed characters from being cut to 40 under the cursor.
    EXPECT_EQ(field->text(), fifty);
}

TEST_F(KeySchemeViewsTest, TheBrightnessChoiceStartsAtFiveAndTheKeyboardsOwnHidesTheSlider) {
    const Uuid night = addScheme("Noite");
    KeyLightSchemeEditorSheet sheet(store->keyLights(), night, [] {});
    sheet.show();
    // Reads the titles afresh on each call, since the second one names the current level and
    // changes with it.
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

    // Leaving the keyboard's own brightness needs a level to start from, so 5 is stored right
    // away. The slider then has something to show.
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
    store->keyLights().setKeyLightSchemeBrightness(0, night);
    // The store was changed outside the sheet, so the sheet's update is run before the slider is
    // read.
    QApplication::processEvents();
    EXPECT_EQ(sheet.brightnessSlider()->value(), 1);
    EXPECT_EQ(segmentTitles().at(1), "Brilho 1 de 9");
    // Moving the slider to 1 for display must not count as a user's step; otherwise opening the
    // sheet would rewrite a stored 0.
    EXPECT_EQ(scheme(night).brightness, 0) << "showing it changes nothing";

    // The first choice clears the brightness altogether instead of setting it to a level, so the
    // slider has nothing to show and is hidden.
    QTest::mouseClick(sheet.brightnessChoice()->segments().at(0), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(scheme(night).brightness, std::nullopt);
    EXPECT_TRUE(sheet.brightnessSlider()->isHidden());
}

TEST_F(KeySchemeViewsTest, TheOtherKeysChoiceAndClosingAndASchemeThatGoes) {
    const Uuid night = addScheme("Noite");
    int closes = 0;
    // The sheet only reports that it wants to close. The counter stands in for the owner that
    // would take it down.
    KeyLightSchemeEditorSheet sheet(store->keyLights(), night, [&closes] { ++closes; });
    sheet.show();
    SegmentedControl* others = sheet.otherKeysChoice();
    EXPECT_EQ(others->selection(), "standard");
    // The choices from left to right are standard, keep and off. Standard is stored as no value,
    // so choosing it clears the setting.
    QTest::mouseClick(others->segments().at(2), Qt::LeftButton);
    EXPECT_EQ(scheme(night).otherKeys, OtherKeysLight::off);
    QTest::mouseClick(others->segments().at(1), Qt::LeftButton);
    EXPECT_EQ(scheme(night).otherKeys, OtherKeysLight::keep);
    QTest::mouseClick(others->segments().at(0), Qt::LeftButton);
    EXPECT_EQ(scheme(night).otherKeys, std::nullopt);

    EXPECT_EQ(sheet.doneButton()->accessibleName(), "Concluir");
    // Return in the name field closes like the done button, and Escape on the sheet does too. Each
    // counts as one request.
    QTest::keyClick(sheet.nameField(), Qt::Key_Return);
    EXPECT_EQ(closes, 1);
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(sheet.isVisible()) << "the owner closes it";

    EXPECT_TRUE(sheet.showsSections());
    // The scheme can be removed elsewhere while its editor is open. The sections go, as there is
    // nothing left for them to edit.
    store->keyLights().removeKeyLightScheme(night);
    EXPECT_FALSE(sheet.showsSections());
    // Typing a name now must not bring the scheme back or change another one.
    QTest::keyClicks(sheet.nameField(), "x");
    EXPECT_TRUE(configuration().keyLightSchemes.empty());

    // Opening the editor on an id that no longer exists gives the same empty state, with no keys
    // and no name.
    KeyLightSchemeEditorSheet gone(store->keyLights(), night, [] {});
    EXPECT_FALSE(gone.showsSections());
    EXPECT_TRUE(gone.keyButtons().empty());
    EXPECT_EQ(gone.nameField()->text(), "");
}

// Prepares two schemes for the tests of time bands and adds ways to store bands, read them and
// drag on the timeline strip.
class ScheduleViewsTest : public KeySchemeViewsTest {
protected:
    // The all-apps profile with the bands given, on a configuration with two schemes.
    void SetUp() override {
        // The order matters: a band drawn on the strip takes the first scheme, so it gets
        // "Trabalho". The second name contains an ampersand to test how menus write it.
        work = addScheme("Trabalho");
        night = addScheme("Noite & dia");
    }

    // Unlike keySchemeBand(), this gives each band a new id and a real scheme, so it can be stored
    // next to others and disappears when "Trabalho" is deleted.
    ScheduleRule band(int start, int end, std::set<Weekday> days) {
        return {ids.next(), *ClockTime::fromMinutes(start), *ClockTime::fromMinutes(end), std::move(days),
                work};
    }
    // Returns the id the band was given, which lets a test check later that an edit kept the same
    // band instead of replacing it.
    Uuid addBand(const ScheduleRule& rule, const Uuid& profileID) {
        EXPECT_TRUE(store->keyLights().addScheduleRule(rule, profileID));
        return rule.id;
    }
    // The profile must exist. The bands are in stored order, which is the order of the panel's
    // rows, not sorted by time. Ask again after a change instead of keeping an older reference.
    const std::vector<ScheduleRule>& bandsOf(const Uuid& profileID) const {
        return configuration().profile(profileID)->scheduleRules;
    }
    // A press, a movement and a release on the strip, at minutes of the day.
    static void dragOn(ScheduleTimelineStrip* strip, int from, int to) {
        // Turns a minute into a position on the strip at its present width, so 720 is the middle.
        // The strip has to be laid out first, or the width is not the final one.
        const auto at = [strip](int minute) { return QPointF(minute * strip->width() / 1440.0, 15); };
        const auto send = [strip](QEvent::Type type, QPointF point, Qt::MouseButtons held) {
            QMouseEvent event(type, point, strip->mapToGlobal(point), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(strip, &event);
        };
        // The press and the move hold the left button and the release holds none, as Qt reports a
        // real drag. The events are sent directly, so the strip has handled all three when this
        // returns.
        send(QEvent::MouseButtonPress, at(from), Qt::LeftButton);
        send(QEvent::MouseMove, at(to), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at(to), Qt::NoButton);
    }

    Uuid work, night;
};

TEST_F(ScheduleViewsTest, TheRowKeepsAnInvalidDraftAndStoresItWholeOnceValid) {
    const Uuid id = addBand(band(540, 1080, {Weekday::monday}), globalID);
    // The two true flags mark the band as both the first and the last, which is why neither move
    // button is enabled. The row works on its own draft, copied from the stored band.
    ScheduleRuleRow row(store->keyLights(), globalID, true, true, std::nullopt,
                        ScheduleRuleDraft(bandsOf(globalID).front()));
    row.show();
    EXPECT_FALSE(row.moveUpButton()->isEnabled());
    EXPECT_FALSE(row.moveDownButton()->isEnabled());
    EXPECT_TRUE(row.deleteButton()->isEnabled());
    EXPECT_EQ(row.schemeMenu()->title(), "Trabalho");
    EXPECT_EQ(row.startField()->accessibleName(), "Início");
    EXPECT_FALSE(row.showsMidnightMark());

    // The band started as 09:00 to 18:00, so an end of 09:00 makes both times equal and the draft
    // invalid.
    row.endField()->setTime(QTime(9, 0));
    EXPECT_EQ(row.warningText(), "Início e fim iguais: escolha horas diferentes.");
    EXPECT_EQ(bandsOf(globalID).front().end, *ClockTime::fromHourMinute(18, 0)) << "nothing stored";
    QTest::mouseClick(row.dayChip(Weekday::monday), Qt::LeftButton);
    EXPECT_EQ(row.warningText(), "Início e fim iguais: escolha horas diferentes.")
        << "equal times come first";
    // The times are now 08:00 to 09:00 and fine again, so the second problem comes to light:
    // Monday was taken away and no day is left.
    row.startField()->setTime(QTime(8, 0));
    EXPECT_EQ(row.warningText(), "Escolha ao menos um dia.");
    EXPECT_EQ(bandsOf(globalID).front().start, *ClockTime::fromHourMinute(9, 0));
    QTest::mouseClick(row.dayChip(Weekday::friday), Qt::LeftButton);
    EXPECT_EQ(row.warningText(), "");
    // Picking a day makes the draft valid, and all the edits held back are stored at once. The id
    // and the scheme are those of the original band.
    EXPECT_EQ(bandsOf(globalID).front(), (ScheduleRule{id,
                                                       *ClockTime::fromHourMinute(8, 0),
                                                       *ClockTime::fromHourMinute(9, 0),
                                                       {Weekday::friday},
                                                       work}));
    EXPECT_TRUE(row.dayChip(Weekday::friday)->isChecked());
    EXPECT_EQ(row.dayChip(Weekday::friday)->accessibleName(), "Sexta-feira");

    // Past midnight, an end of 00:00 included.
    row.startField()->setTime(QTime(22, 0));
    row.endField()->setTime(QTime(6, 0));
    EXPECT_TRUE(row.showsMidnightMark());
    row.endField()->setTime(QTime(0, 0));
    EXPECT_TRUE(row.showsMidnightMark());

    // The scheme comes from the menu, whose names are shown as written.
    ASSERT_EQ(row.schemeMenu()->menu()->actions().size(), 2);
    // Qt reads a single ampersand in a menu as the mark of a shortcut letter, so the menu text
    // doubles it. The chip's title below has the plain name.
    EXPECT_EQ(row.schemeMenu()->menu()->actions().at(1)->text(), "Noite && dia");
    row.schemeMenu()->menu()->actions().at(1)->trigger();
    EXPECT_EQ(bandsOf(globalID).front().schemeID, night);
    EXPECT_EQ(row.schemeMenu()->title(), "Noite & dia");

    // A crossing sentence gives way to the band's own problem.
    row.present(bandsOf(globalID).front(), false, true, "Cruza com 09:00 a 18:00");
    // present() hands the row new facts from outside: it is no longer the first, so it can move
    // up, and it crosses another band.
    EXPECT_EQ(row.warningText(), "Cruza com 09:00 a 18:00");
    EXPECT_TRUE(row.moveUpButton()->isEnabled());
    // Friday was the only day, so this makes the draft invalid. Its own problem replaces the
    // crossing, which no longer concerns a band that cannot be stored.
    QTest::mouseClick(row.dayChip(Weekday::friday), Qt::LeftButton);
    EXPECT_EQ(row.warningText(), "Escolha ao menos um dia.");

    QTest::mouseClick(row.deleteButton(), Qt::LeftButton);
    EXPECT_TRUE(bandsOf(globalID).empty()) << "deleting acts on the stored band, whatever the draft";
}

TEST_F(ScheduleViewsTest, TheTimeFieldsAndTheNamesOfTheSchedule) {
    EXPECT_EQ(ScheduleTimeConversion::time(*ClockTime::fromMinutes(1439)), QTime(23, 59));
    // 7 hours and 5 minutes are 425 minutes. An invalid QTime has no clock time, so the result
    // below is empty instead of midnight.
    EXPECT_EQ(ScheduleTimeConversion::clockTime(QTime(7, 5)), ClockTime::fromMinutes(425));
    EXPECT_EQ(ScheduleTimeConversion::clockTime(QTime()), std::nullopt);

    Profile profile = configuration().globalProfile();
    EXPECT_EQ(ScheduleNames::profileName(profile), "Todos os apps");
    // An empty emoji counts as none: the name must not begin with a blank.
    profile.emoji = "";
    EXPECT_EQ(ScheduleNames::profileName(profile), "Todos os apps");
    profile.emoji = "🎨";
    EXPECT_EQ(ScheduleNames::profileName(profile), "🎨 Todos os apps");
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ(L10n::tr(ScheduleNames::shortName(Weekday::monday)), "Mon");
    EXPECT_EQ(L10n::tr(ScheduleNames::fullName(Weekday::sunday)), "Sunday");
}

// The fields write a time as the timeline and the band's texts do, whatever the language or the
// desktop's own format, and take every hour of the day as it is typed.
TEST_F(ScheduleViewsTest, TheTimeFieldsWriteTwentyFourHoursInEveryLanguage) {
    // 1170 minutes are 19:30 and 1380 are 23:00. Both are past noon, so a 12-hour format would
    // show at once.
    const Uuid id = addBand(band(1170, 1380, {Weekday::monday}), globalID);
    for (const AppLanguage language : {AppLanguage::portuguese, AppLanguage::english, AppLanguage::spanish}) {
        const L10n::LanguageScope scope(language, {});
        ScheduleRuleRow row(store->keyLights(), globalID, true, true, std::nullopt,
                            ScheduleRuleDraft(bandsOf(globalID).front()));
        row.show();
        EXPECT_EQ(row.startField()->text(), "19:30");
        // Ties the field to ClockTime::text(), the form used in the band's sentences, so the two
        // cannot drift apart.
        EXPECT_EQ(row.startField()->text(), QString::fromStdString(ClockTime::fromMinutes(1170)->text()));
        EXPECT_EQ(row.endField()->text(), "23:00");
    }
    ScheduleRuleRow row(store->keyLights(), globalID, true, true, std::nullopt,
                        ScheduleRuleDraft(bandsOf(globalID).front()));
    row.show();
    row.startField()->setFocus();
    // Typing starts in the hour section, and Qt moves on to the minutes after two digits, so
    // "2015" becomes 20:15, or 1215 minutes.
    row.startField()->setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClicks(row.startField(), "2015");
    EXPECT_EQ(row.startField()->time(), QTime(20, 15));
    EXPECT_EQ(bandsOf(globalID).front().start, ClockTime::fromMinutes(1215));
    EXPECT_EQ(bandsOf(globalID).front().id, id);
}

TEST_F(ScheduleViewsTest, TheTimelineDrawsTheShownDaysPiecesAndStoresWhatIsDragged) {
    addBand(band(1320, 360, {Weekday::monday}), globalID);
    ScheduleTimelineView timeline(store->keyLights(), configuration().globalProfile());
    // At this width one point is about one minute, which keeps the dragged positions close to
    // round times.
    timeline.resize(1440, 80);
    timeline.show();
    EXPECT_EQ(timeline.day(), Weekday::monday) << "today, from the store's clock";
    EXPECT_EQ(timeline.dayMenu()->title(), "Seg");
    // A band over midnight is drawn in two parts. Monday has only the part up to 00:00, and the
    // rest appears on Tuesday as 00:00 to 06:00.
    EXPECT_EQ(timeline.strip()->pieceNames(), QStringList{"Trabalho, 22:00 a 00:00"});
    EXPECT_EQ(timeline.statusText(), "Arraste na linha para criar uma faixa");
    // 600 minutes are 10:00 on the store's clock. The mark belongs to today alone and is absent
    // when another day is shown.
    EXPECT_EQ(timeline.strip()->nowMinute(), 600);
    timeline.dayMenu()->menu()->actions().at(1)->trigger();
    EXPECT_EQ(timeline.day(), Weekday::tuesday);
    EXPECT_EQ(timeline.strip()->nowMinute(), std::nullopt) << "not today";
    EXPECT_EQ(timeline.strip()->pieceNames(), QStringList{"Trabalho, 00:00 a 06:00"});
    timeline.showDay(Weekday::wednesday);
    EXPECT_TRUE(timeline.strip()->pieceNames().isEmpty());

    // A band drawn on the shown day, with the first scheme.
    dragOn(timeline.strip(), 485, 650);
    ASSERT_EQ(bandsOf(globalID).size(), 2u);
    // The drag from 485 to 650 snaps to 480 and 645, which are 08:00 and 10:45. This refers to the
    // stored band, so it is read before the next drag changes the list.
    const ScheduleRule& drawn = bandsOf(globalID).back();
    EXPECT_EQ(drawn.start, *ClockTime::fromHourMinute(8, 0));
    EXPECT_EQ(drawn.end, *ClockTime::fromHourMinute(10, 45));
    EXPECT_EQ(drawn.days, std::set{Weekday::wednesday});
    EXPECT_EQ(drawn.schemeID, work);

    // The timeline works on the profile it was given, so the test passes the changed one after
    // each edit, as an owner would.
    timeline.setProfile(configuration().globalProfile());
    // 05:00 to 10:00 overlaps the band from 08:00 to 10:45. It is stored all the same, and the
    // status line then tells of the crossing.
    dragOn(timeline.strip(), 300, 600);
    timeline.setProfile(configuration().globalProfile());
    EXPECT_EQ(timeline.statusText(), "Faixas que se cruzam");

    const L10n::LanguageScope english(AppLanguage::english, {});
    timeline.setProfile(configuration().globalProfile());
    // The piece from 08:00 is named first although the newer one starts at 05:00: the names follow
    // the stored order, not the time of day.
    EXPECT_EQ(timeline.strip()->pieceNames().front(), "Trabalho, 08:00 to 10:45");
}

TEST_F(ScheduleViewsTest, ThePanelAddsBandsUpToTheLimitAndShowsTheChosenProfile) {
    // Starts from a configuration without schemes. The store is replaced, so the two schemes added
    // in SetUp() are gone for this test.
    Configuration bare = configuration();
    bare.keyLightSchemes.clear();
    store = makeStore(bare);
    Uuid shown = globalID;
    // The panel does not own the choice of profile. It asks the first callback which one to show
    // and reports a pick through the second, and here both use the same variable.
    ScheduleRulesPanel panel(
        store->keyLights(), [&shown] { return shown; }, [&](const Uuid& id) { shown = id; });
    panel.resize(600, 500);
    panel.show();
    // A band must point to a scheme, so without one the panel can neither add bands nor offer a
    // timeline to draw them on.
    EXPECT_FALSE(panel.addButton()->isEnabled());
    EXPECT_EQ(panel.emptyText(), "Crie um esquema antes");
    EXPECT_EQ(panel.timeline(), nullptr);

    // The panel follows the store: adding a scheme enables it without a call to refresh().
    addScheme("Trabalho");
    EXPECT_TRUE(panel.addButton()->isEnabled());
    EXPECT_EQ(panel.emptyText(), "Sem faixas");
    ASSERT_NE(panel.timeline(), nullptr);
    EXPECT_EQ(panel.heading()->infoButton(), nullptr);

    QTest::mouseClick(panel.addButton(), Qt::LeftButton);
    ASSERT_EQ(bandsOf(globalID).size(), 1u);
    EXPECT_EQ(bandsOf(globalID).front().start, *ClockTime::fromHourMinute(9, 0));
    // A band made with the button runs from 09:00 on all seven days. Adding a second one therefore
    // always gives two bands that cross.
    EXPECT_EQ(bandsOf(globalID).front().days.size(), 7u);
    ASSERT_EQ(panel.rows().size(), 1u);
    // With a single band the row is both first and last, so it cannot move either way.
    EXPECT_FALSE(panel.rows().front()->moveUpButton()->isEnabled());
    EXPECT_FALSE(panel.rows().front()->moveDownButton()->isEnabled());
    EXPECT_EQ(panel.emptyText(), "");

    QTest::mouseClick(panel.addButton(), Qt::LeftButton);
    EXPECT_NE(panel.heading()->infoButton(), nullptr) << "two bands: which one wins";
    EXPECT_EQ(panel.rows().front()->warningText(), "Cruza com 09:00 a 18:00");
    // Two bands exist already, so 13 more clicks make 15. The next one reaches the limit of 16 and
    // turns the button off.
    for (int added = 2; added < 15; ++added) {
        QTest::mouseClick(panel.addButton(), Qt::LeftButton);
    }
    EXPECT_TRUE(panel.addButton()->isEnabled()) << "15 bands";
    QTest::mouseClick(panel.addButton(), Qt::LeftButton);
    EXPECT_EQ(bandsOf(globalID).size(), 16u);
    EXPECT_FALSE(panel.addButton()->isEnabled());
    QApplication::processEvents();
    // 01:00 to 05:00 is free on the strip, so only the limit can stop this band. Drawing goes
    // another way than the button and needs the same check.
    dragOn(panel.timeline()->strip(), 60, 300);
    EXPECT_EQ(bandsOf(globalID).size(), 16u) << "a seventeenth band drawn on the strip is refused";

    // A row keeps its draft when its band moves.
    ScheduleRuleRow* first = panel.rows().front();
    // The end now equals the start of 09:00, which leaves the row with an edit that is not stored.
    first->endField()->setTime(QTime(9, 0));
    QTest::mouseClick(first->moveDownButton(), Qt::LeftButton);
    // The same widget moves to the second place. If the rows were built anew from the stored
    // bands, the unfinished edit would be lost.
    EXPECT_EQ(panel.rows().at(1), first);
    EXPECT_EQ(first->warningText(), "Início e fim iguais: escolha horas diferentes.");

    // The menu names every profile; choosing one shows its bands.
    EXPECT_EQ(panel.profileMenu()->title(), "Todos os apps");
    ASSERT_EQ(panel.profileMenu()->menu()->actions().size(), 2);
    panel.profileMenu()->menu()->actions().at(1)->trigger();
    EXPECT_EQ(shown, editorID);
    // The pick has only changed the variable so far; refresh() makes the panel ask for the profile
    // again.
    panel.refresh();
    EXPECT_EQ(panel.shownProfileID(), editorID);
    EXPECT_EQ(panel.profileMenu()->title(), "Editor");
    EXPECT_TRUE(panel.rows().empty());
    EXPECT_EQ(panel.emptyText(), "Sem faixas");
    // This id names no profile, as when the shown one has been deleted.
    shown = Uuid();
    panel.refresh();
    EXPECT_EQ(panel.shownProfileID(), globalID) << "a profile that is gone shows the global one";
}

// In a sheet, a band deleted from the keyboard hands the focus on inside the panel, never to the
// sheet's "Close" nor to nothing.
TEST_F(ScheduleViewsTest, DeletingABandByTheKeyboardKeepsTheFocusInThePanel) {
    addBand(band(540, 720, {Weekday::monday}), globalID);
    WindowSheet sheet(nullptr, QStringLiteral("Faixas"));
    // The sheet is the parent of the button and the panel and deletes them. The button comes first
    // in the column, so it is a likely place for the focus to go if the panel did not keep it.
    auto* close = new QPushButton(QStringLiteral("Fechar"), &sheet);
    auto* panel =
        new ScheduleRulesPanel(store->keyLights(), [this] { return globalID; }, [](const Uuid&) {}, &sheet);
    auto* column = new QVBoxLayout(&sheet);
    column->addWidget(close);
    column->addWidget(panel);
    sheet.resize(1000, 500);
    sheet.show();
    sheet.activateWindow();
    // Qt reports a focused widget only within the active window, so without this wait the checks
    // at the end would see no focus at all.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    QAbstractButton* remove = panel->rows().front()->deleteButton();
    remove->setFocus();
    // Space presses the focused button, which removes the row that holds it, and the focus would
    // go with it.
    QTest::keyClick(remove, Qt::Key_Space);
    // The row goes as the application's loop deletes it, and its successor is chosen after.
    for (int turn = 0; turn < 3; ++turn) {
        // processEvents() leaves objects marked with deleteLater() in place here, because no event
        // loop is running, so their deletion is sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    EXPECT_TRUE(bandsOf(globalID).empty());
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(panel->isAncestorOf(focused)) << focused->metaObject()->className();
}

TEST_F(ScheduleViewsTest, ARowFollowsADragOnTheTimelineSoItsNextEditKeepsTheDrag) {
    const Uuid id = addBand(band(540, 720, {Weekday::monday}), globalID);
    ScheduleRulesPanel panel(store->keyLights(), [this] { return globalID; }, [](const Uuid&) {});
    panel.resize(1000, 500);
    panel.show();
    // Lets the layout settle, since dragOn() converts minutes using the strip's present width.
    QApplication::processEvents();
    // Grabs the end at 12:00 and moves it to 14:00. The row below must take this over into its
    // draft.
    dragOn(panel.timeline()->strip(), 720, 840);
    EXPECT_EQ(bandsOf(globalID).front().end, *ClockTime::fromHourMinute(14, 0));
    QTest::mouseClick(panel.rows().front()->dayChip(Weekday::tuesday), Qt::LeftButton);
    // The tick on Tuesday stores the whole draft. A row still holding the old band would set the
    // end back to 12:00 here.
    EXPECT_EQ(bandsOf(globalID).front(), (ScheduleRule{id,
                                                       *ClockTime::fromHourMinute(9, 0),
                                                       *ClockTime::fromHourMinute(14, 0),
                                                       {Weekday::monday, Weekday::tuesday},
                                                       work}));
}

TEST_F(ScheduleViewsTest, TheCardAddsEditsDuplicatesDeletesAndForcesSchemes) {
    QWidget window;
    auto* card = new KeyLightSchemesCard(store->keyLights(), &window);
    window.resize(820, 500);
    window.show();
    EXPECT_FALSE(card->showsNoSchemes());
    ASSERT_EQ(card->schemeRows().size(), 2u);
    EXPECT_EQ(card->followLine(), nullptr) << "time bands are off";

    // Adding a scheme also opens its editor, so the new scheme can be named right away.
    QTest::mouseClick(card->addButton(), Qt::LeftButton);
    ASSERT_EQ(configuration().keyLightSchemes.size(), 3u);
    EXPECT_EQ(configuration().keyLightSchemes.back().name, "Novo esquema");
    ASSERT_NE(card->editor(), nullptr);
    EXPECT_EQ(card->editor()->schemeID(), configuration().keyLightSchemes.back().id);
    EXPECT_EQ(card->editing(), configuration().keyLightSchemes.back().id);
    card->editor()->doneButton()->click();
    EXPECT_EQ(card->editing(), std::nullopt);
    // Closing clears the state at once, but the sheet is deleted later, so the deletion has to be
    // sent before the pointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(card->editor(), nullptr) << "the sheet is gone";

    // Duplicating opens nothing; deleting asks first and takes the bands in every profile along.
    card->schemeRows().at(1)->button(KeyLightSchemeRow::Button::duplicate)->click();
    ASSERT_EQ(configuration().keyLightSchemes.size(), 4u);
    // The copy goes directly after its original, before the scheme added earlier, instead of to
    // the end of the list.
    EXPECT_EQ(configuration().keyLightSchemes.at(2).name, "Noite & dia (cópia)");
    addBand(band(540, 720, {Weekday::monday}), globalID);
    addBand(band(800, 900, {Weekday::monday}), globalID);
    addBand(band(540, 720, {Weekday::friday}), editorID);
    // The scheme to be deleted is in force as well as used by bands in two profiles, so the
    // deletion has three places to clear up.
    store->keyLights().forceKeyLightScheme(work);
    ASSERT_TRUE(card->schemeRows().front()->isForced());
    card->schemeRows().front()->button(KeyLightSchemeRow::Button::remove)->click();
    ASSERT_NE(card->deletion(), nullptr);
    EXPECT_EQ(card->deletionTitle(), "Excluir “Trabalho”?");
    card->deletion()->cancelButton()->click();
    EXPECT_EQ(card->deleting(), std::nullopt);
    // Cancelling leaves all four schemes, and the question has to be opened again for the second
    // attempt.
    EXPECT_EQ(configuration().keyLightSchemes.size(), 4u);
    card->schemeRows().front()->button(KeyLightSchemeRow::Button::remove)->click();
    card->deletion()->confirmButton()->click();
    EXPECT_EQ(configuration().keyLightSchemes.size(), 3u);
    // A band must not point to a scheme that is gone, so the bands go from the profile shown and
    // from the editor's too, and the force on the scheme ends.
    EXPECT_TRUE(bandsOf(globalID).empty());
    EXPECT_TRUE(bandsOf(editorID).empty());
    EXPECT_EQ(store->manualKeyLightOverride.value(), std::nullopt);

    // At the limit the add button is off and duplicating does nothing.
    while (configuration().keyLightSchemes.size() < Configuration::maxKeyLightSchemes) {
        addScheme("Mais");
    }
    EXPECT_FALSE(card->addButton()->isEnabled());
    // The duplicate button is tried even so: a copy counts as a new scheme and must respect the
    // same limit as the add button.
    card->schemeRows().front()->button(KeyLightSchemeRow::Button::duplicate)->click();
    EXPECT_EQ(configuration().keyLightSchemes.size(), Configuration::maxKeyLightSchemes);
}

TEST_F(ScheduleViewsTest, TheSwitchOffReleasesAForceAndTheBandsFollowTheSelectedProfile) {
    // The wear notice is settled beforehand, so the switch takes effect on the first click.
    store->keyLights().wearNotice().acknowledge();
    QWidget window;
    auto* card = new KeyLightSchemesCard(store->keyLights(), &window);
    window.show();
    EXPECT_EQ(card->accessibleName(), "Esquemas de cores");
    card->schedulingSwitch()->toggle()->click();
    EXPECT_TRUE(configuration().keyLightSchedulingEnabled);
    EXPECT_NE(card->followLine(), nullptr);
    EXPECT_TRUE(card->schedulingSwitch()->toggle()->isChecked());
    store->keyLights().forceKeyLightScheme(night);
    // A forced scheme is set so that switching off has something to release. The value must be
    // there first, or the check for an empty one would prove nothing.
    ASSERT_TRUE(store->manualKeyLightOverride.value());
    card->schedulingSwitch()->toggle()->click();
    EXPECT_FALSE(configuration().keyLightSchedulingEnabled);
    EXPECT_EQ(store->manualKeyLightOverride.value(), std::nullopt);
    EXPECT_EQ(card->followLine(), nullptr);

    EXPECT_EQ(card->bandsPanel()->shownProfileID(), globalID);
    store->selectedProfileID.set(editorID);
    // Selecting another profile in the store also moves the panel to that profile's bands.
    EXPECT_EQ(card->bandsPanel()->shownProfileID(), editorID);
    card->bandsPanel()->profileMenu()->menu()->actions().at(0)->trigger();
    EXPECT_EQ(card->bandsPanel()->shownProfileID(), globalID) << "picked in the panel";
    // The store already holds this profile, so setting it again is not a new selection, and the
    // profile picked in the panel stays.
    store->selectedProfileID.set(editorID);
    EXPECT_EQ(card->bandsPanel()->shownProfileID(), globalID);
}

} // namespace
} // namespace kestrune
