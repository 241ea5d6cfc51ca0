/*
 * Builds the sample configuration and the screens used for snapshots of the scheme editor and of
 * the list of layers that decide the colours. Each builder makes its own preview store from a
 * fresh sample configuration, sets the state the screen needs and only then creates the widget, so
 * edits made for one screen do not reach another. The sample schemes have fixed identifiers, which
 * is how the time bands and the editor refer to them.
 */
#include "VeskUI/Lights/KeyLightSchemeSnapshots.hpp"

#include "Platform/UuidGenerator.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/AppTheme.hpp"
#include "VeskUI/Design/Kit.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/KeySchemes/KeyLightSchemeEditorSheet.hpp"
#include "VeskUI/Lights/KeyLightLayerPresentation.hpp"
#include "VeskUI/Lights/KeyLightWhyView.hpp"
#include "VeskUI/PreviewAppStore.hpp"

#include <QPainter>
#include <QVBoxLayout>
#include <array>
#include <utility>

namespace kestrune {

namespace {

// A sample scheme's identifier: all zero but its last byte.
Uuid sampleSchemeID(std::uint8_t last) {
    Uuid::Bytes bytes{};
    bytes.back() = last;
    return Uuid(bytes);
}

// Every colour text must be a valid hex colour, because the parse result is used without a check.
KeyColorMap colors(std::initializer_list<std::pair<KeyControl, std::string_view>> entries) {
    KeyColorMap map;
    for (const auto& [control, hex] : entries) {
        map.emplace(control, *KeyColor::fromHex(hex));
    }
    return map;
}

std::vector<KeyLightScheme> sampleSchemes() {
    using enum KeyControl;
    // Identifiers 1 to 3 are used by the time bands and 3 also by the editor screen, so
    // renumbering a scheme means changing those too. Scheme 4 has no colours and no band.
    return {
        KeyLightScheme(
            sampleSchemeID(1), "Trabalho",
            colors({{f1, "#2F80FF"}, {f2, "#2F80FF"}, {f3, "#22D3EE"}, {f5, "#1DB954"}, {f12, "#FF8A1F"}}),
            OtherKeysLight::off),
        KeyLightScheme(sampleSchemeID(2), "Foco", colors({{f1, "#FFFFFF"}, {f4, "#FFD60A"}}), std::nullopt,
                       7),
        KeyLightScheme(
            sampleSchemeID(3), "Noite",
            colors({{f1, "#9B5CFF"}, {f2, "#9B5CFF"}, {f3, "#FF4FA3"}, {f8, "#FF4FA3"}, {f12, "#9B5CFF"}}),
            OtherKeysLight::off, 3),
        KeyLightScheme(sampleSchemeID(4), "Fim de semana"),
    };
}

// Times are minutes from midnight and must be valid clock times, as the results are used
// unchecked. The scheme is given by the last byte of its sample identifier.
ScheduleRule band(UuidGenerator& ids, int start, int end, std::set<Weekday> days, std::uint8_t scheme) {
    return {ids.next(), *ClockTime::fromMinutes(start), *ClockTime::fromMinutes(end), std::move(days),
            sampleSchemeID(scheme)};
}

// The theme's surface behind a screen's content, which sits in the top leading corner.
class SurfaceBackground final : public QWidget {
public:
    explicit SurfaceBackground(QWidget* content) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // Adding the content to the layout makes this widget its parent, so the content is deleted
        // along with it.
        layout->addWidget(content, 0, Qt::AlignLeft | Qt::AlignTop);
        layout->addStretch();
        applyAppTheme(this);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colorOf(Palette::surface())); }
};

// The rows are computed once, after the front app is set, so the view shows that moment and does
// not follow the store.
SnapshotView why(SnapshotContext& context) {
    auto preview = std::make_shared<PreviewAppStore>(PreviewAppStore::make(
        KeyLightSchemeSnapshots::configuration(true, context.ids), context.mainLoop, context.ids));
    AppStore& store = *preview->store;
    store.frontmostApp.set(SampleApps::figma());
    const auto rows =
        KeyLightLayerPresentation::rows(store.keyLightExplanation(), store.configuration.value());
    return {preview, std::make_unique<SurfaceBackground>(new KeyLightWhyView(rows))};
}

// The scheme the editor opens on: the sample "Noite", or one just added as the add button adds it.
enum class SchemeSnapshotPick { existing, added };

SnapshotScreen::Builder schemeEditorScreen(SchemeSnapshotPick pick) {
    // Only pick is captured. The store is made when the builder runs, so one builder can run again
    // with a clean store.
    return [pick](SnapshotContext& context) -> SnapshotView {
        auto preview = std::make_shared<PreviewAppStore>(PreviewAppStore::make(
            KeyLightSchemeSnapshots::configuration(true, context.ids), context.mainLoop, context.ids));
        AppStore& store = *preview->store;
        store.frontmostApp.set(SampleApps::figma());
        store.keyFollower().seed(KeyColorFollowState::applied("Trabalho"));
        Uuid schemeID = sampleSchemeID(3);
        if (pick == SchemeSnapshotPick::added) {
            // The add can be refused and then gives no identifier; the editor opens on "Noite" in
            // that case.
            schemeID = store.addKeyLightScheme(L10n::tr("Novo esquema")).value_or(schemeID);
        }
        // The preview is returned together with the sheet because the sheet is given a reference
        // to the store the preview holds.
        return {preview, std::make_unique<KeyLightSchemeEditorSheet>(store, schemeID, [] {})};
    };
}

} // namespace

Configuration KeyLightSchemeSnapshots::configuration(bool scheduling, UuidGenerator& ids) {
    using enum Weekday;
    Configuration configuration = sampleConfiguration(ids);
    configuration.keyLightSchedulingEnabled = scheduling;
    configuration.keyColorsFollowApp = false;
    configuration.keyLightSchemes = sampleSchemes();
    // The identifier is copied out before the loop, which replaces the configuration on each pass.
    const Uuid allApps = configuration.globalProfile().id;
    const std::set<Weekday> everyDay(allCases<Weekday>().begin(), allCases<Weekday>().end());
    // In clock time: 09:00 to 18:00 on weekdays with "Trabalho", 22:00 to 06:00 every day with
    // "Noite", which crosses midnight, and 10:00 to 14:00 at weekends with "Foco".
    for (const ScheduleRule& rule :
         {band(ids, 540, 1080, {monday, tuesday, wednesday, thursday, friday}, 1),
          band(ids, 1320, 360, everyDay, 3), band(ids, 600, 840, {saturday, sunday}, 2)}) {
        configuration = addingScheduleRule(configuration, rule, allApps);
    }
    // Looked up after the loop, since a pointer taken earlier would refer to a replaced
    // configuration. The band runs from 13:00 to 15:00 and overlaps the "Trabalho" band on
    // weekdays.
    if (const Profile* figma = configuration.profile(SampleApps::figma().bundleID)) {
        configuration = addingScheduleRule(configuration, band(ids, 780, 900, everyDay, 2), figma->id);
    }
    return configuration;
}

std::vector<SnapshotScreen> KeyLightSchemeSnapshots::screens() {
    return {
        {"main-esquemas-editor", QSize(520, 560), schemeEditorScreen(SchemeSnapshotPick::existing), true},
        {"main-esquemas-editor-novo", QSize(520, 560), schemeEditorScreen(SchemeSnapshotPick::added), true},
        {"main-luzes-por-que", QSize(360, 460), why, true},
    };
}

} // namespace kestrune
