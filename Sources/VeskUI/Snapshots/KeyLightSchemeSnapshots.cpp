/*
 * Builds the design screens of the lighting schemes from one sample configuration: four schemes
 * with fixed identifiers and time bands that refer to them by number. Each screen is a builder, so
 * its store and widgets come into being when the builder is called with a context, not when the
 * list is made. Window screens first let KeyColorWindowSnapshots make the main window, then lay
 * the schedules sheet over it. The editor, the invalid row and the explanation stand alone over a
 * store of the same configuration. The store travels back beside the widget, because the widget
 * was built on it.
 */
#include "VeskUI/Snapshots/KeyLightSchemeSnapshots.hpp"

#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/AppTheme.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/WindowDim.hpp"
#include "VeskUI/KeySchemes/Views/KeyLightSchemeEditorSheet.hpp"
#include "VeskUI/KeySchemes/Views/ScheduleRuleRow.hpp"
#include "VeskUI/Lights/KeyLightLayerPresentation.hpp"
#include "VeskUI/Lights/Views/KeyLightWhyView.hpp"
#include "VeskUI/Lights/Views/LightSchemesSheet.hpp"
#include "VeskUI/MenuBar/Views/MenuBarContentView.hpp"
#include "VeskUI/Snapshots/KeyColorSnapshots.hpp"
#include "VeskUI/Snapshots/KeyColorWindowSnapshots.hpp"
#include "VeskUI/Snapshots/PreviewAppStore.hpp"
#include "VeskUI/Snapshots/SecondaryFixtures.hpp"

#include <QPainter>
#include <QVBoxLayout>
#include <array>
#include <utility>

namespace kestrune {

namespace {

// A sample scheme's identifier: all zero but its last byte.
Uuid sampleSchemeID(std::uint8_t last) {
    // The empty braces zero the array, so the identifiers differ only in the last byte and are the
    // same on every run. Bands and screens can therefore name a scheme by its number, without
    // looking it up.
    Uuid::Bytes bytes{};
    bytes.back() = last;
    return Uuid(bytes);
}

// Every text must parse as a colour, because the optional result is dereferenced without a check.
KeyColorMap colors(std::initializer_list<std::pair<KeyControl, std::string_view>> entries) {
    KeyColorMap map;
    for (const auto& [control, hex] : entries) {
        map.emplace(control, *KeyColor::fromHex(hex));
    }
    return map;
}

// The numbers and the order both carry meaning. The bands name schemes 1 to 3 by identifier, the
// editor opens on 3, and forceLastScheme takes whichever stands last, here "Fim de semana", the
// one given no colours.
std::vector<KeyLightScheme> sampleSchemes() {
    using enum KeyControl;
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

// Start and end count minutes from midnight, so 540 is 09:00 and 1080 is 18:00, and both must be
// valid times because the results are dereferenced unchecked. The band's own identifier comes from
// the generator, so the order in which bands are made decides which identifier each one gets.
ScheduleRule band(UuidGenerator& ids, int start, int end, std::set<Weekday> days, std::uint8_t scheme) {
    return {ids.next(), *ClockTime::fromMinutes(start), *ClockTime::fromMinutes(end), std::move(days),
            sampleSchemeID(scheme)};
}

// The theme's surface behind a screen's content, which sits in the top leading corner.
class SurfaceBackground final : public QWidget {
public:
    // The layout belongs to this widget and reparents the content to it, so the content is deleted
    // along with the background. The trailing stretch takes up spare height, which keeps the
    // content at the top.
    explicit SurfaceBackground(QWidget* content, int padding = 0) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(padding, padding, padding, padding);
        layout->addWidget(content, 0, Qt::AlignLeft | Qt::AlignTop);
        layout->addStretch();
        applyAppTheme(this);
    }

protected:
    // The painter is a temporary that ends with the statement, before the child widgets paint
    // themselves over the fill.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colorOf(Palette::surface())); }
};

constexpr double sheetShadowBlur = 24;

// The main window while its lights' schedules sheet is open, dimmed as the sheet dims it, the sheet
// centred over it as the desktop places a window-modal dialog: the schemes and their bands live in
// that sheet.
class SchedulesSheetOverWindow final : public QWidget {
public:
    // Ownership of the window passes from the unique pointer to Qt's parent and child tree, so the
    // raw pointers kept here are not deleted by hand. The sheet is built on the store's key
    // lights, so the store must outlive this widget.
    SchedulesSheetOverWindow(std::unique_ptr<QWidget> window, AppStore& store)
        : window_(window.release())
        , sheet_(new LightSchemesSheet(store.keyLights(), MyStyleHosts::shipped().schemesCard, {})) {
        window_->setParent(this);
        new WindowDim(window_);
        shade_->setParent(this);
        // The plain widget flag replaces a dialog's window type. Without it the sheet would remain
        // a top-level window of its own and be absent from a picture of this widget.
        sheet_->setParent(this, Qt::Widget);
    }

protected:
    // Places all three layers whenever the size changes, including the first time. The sheet is
    // centred by halving the space left over: a sheet 600 wide in a window 1120 wide would start
    // at x = 260.
    void resizeEvent(QResizeEvent*) override {
        window_->setGeometry(rect());
        shade_->setGeometry(rect());
        const QSize sheet = LightSchemesSheet::sheetSize;
        sheet_->setGeometry(
            QRect(QPoint((width() - sheet.width()) / 2, (height() - sheet.height()) / 2), sheet));
        // The shade needs the sheet's final geometry, so this follows the placement. Raising the
        // shade and then the sheet fixes the stacking as window, shade, sheet; in the other order
        // the shadow would be painted over the sheet.
        shade_->around(sheet_->geometry());
        shade_->raise();
        sheet_->raise();
    }

private:
    // The dialog's shadow and edge on the window beneath it.
    class Shade final : public QWidget {
    public:
        // Moving the dialog inside an unchanged shade does not cause a repaint by itself, so one
        // is requested here.
        void around(const QRect& dialog) {
            dialog_ = dialog;
            update();
        }

    protected:
        void paintEvent(QPaintEvent*) override {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            drawShadow(painter, dialog_, 0, sheetShadowBlur, colorOf(Palette::shadow()));
            painter.setPen(QPen(colorOf(Palette::hairline()), 1));
            // A pen one pixel wide is centred on its line, so the half-pixel outset puts the edge
            // on the pixels just outside the dialog. For a dialog starting at x = 100 the left
            // edge covers 99 to 100, where the sheet on top does not hide it.
            painter.drawRect(QRectF(dialog_).adjusted(-0.5, -0.5, 0.5, 0.5));
        }

    private:
        QRect dialog_;
    };

    // Plain pointers to children of this widget, which Qt deletes with it.
    QWidget* window_;
    Shade* shade_ = new Shade;
    LightSchemesSheet* sheet_;
};

constexpr QSize schemeWindowSize{1120, 860};
constexpr QSize schemeMinimumWindowSize{1040, 800};
// Margin on all four sides of the invalid band's row: a screen of 640 by 150 leaves it 608 by 118.
constexpr int schemeRowScreenPadding = 16;

// A named function with the ConfigurationMaking signature, so it can be handed on wherever a
// configuration maker is expected.
Configuration standardSchemeConfiguration(UuidGenerator& ids) {
    return KeyLightSchemeSnapshots::configuration(true, true, ids);
}

KeyColorFollowState workApplied() {
    return KeyColorFollowState::applied("Trabalho");
}

// Makes a fresh store on each call, so a screen that edits its store, as the editor with an added
// scheme does, leaves the others unchanged.
std::shared_ptr<PreviewAppStore> schemeStore(SnapshotContext& context,
                                             KeyColorFollowState state = workApplied()) {
    return KeyColorWindowSnapshots::store(context, standardSchemeConfiguration, state);
}

SnapshotView why(SnapshotContext& context) {
    auto preview = schemeStore(context);
    AppStore& store = *preview->store;
    // The rows are worked out once from the seeded store and handed to the view as values, so the
    // store must already be in its final state.
    const auto rows =
        KeyLightLayerPresentation::rows(store.keyLights().keyLightExplanation(), store.configuration.value());
    return {preview, std::make_unique<SurfaceBackground>(new KeyLightWhyView(rows))};
}

// The scheme the editor opens on: the sample "Noite", or one just added as the add button adds it.
enum class SchemeSnapshotPick { existing, added };

// The pick is copied into the builder, which runs after this function has returned.
SnapshotScreen::Builder schemeEditorScreen(SchemeSnapshotPick pick) {
    return [pick](SnapshotContext& context) -> SnapshotView {
        auto preview = schemeStore(context);
        AppStore& store = *preview->store;
        Uuid schemeID = sampleSchemeID(3);
        if (pick == SchemeSnapshotPick::added) {
            // The scheme is added before the sheet is made, so the sheet can find it in the store.
            // If nothing was added, the identifier stays that of "Noite" and the editor still has
            // a scheme to open.
            schemeID = store.keyLights().addKeyLightScheme(L10n::tr("Novo esquema")).value_or(schemeID);
        }
        return {preview, std::make_unique<KeyLightSchemeEditorSheet>(store.keyLights(), schemeID, [] {})};
    };
}

// The row of a band that starts and ends at 13:00, which no configuration could hold.
SnapshotView invalidBand(SnapshotContext& context) {
    auto preview = schemeStore(context);
    AppStore& store = *preview->store;
    const Uuid allApps = store.configuration.value().globalProfile().id;
    // 780 minutes is 13:00 for both ends. The rule reaches the row only as a draft and is not
    // added to the store, whose configuration stays as it was.
    const ScheduleRule invalid = band(context.ids, 780, 780, {Weekday::monday, Weekday::wednesday}, 2);
    return {preview,
            std::make_unique<SurfaceBackground>(new ScheduleRuleRow(store.keyLights(), allApps, true, true,
                                                                    std::nullopt, ScheduleRuleDraft(invalid)),
                                                schemeRowScreenPadding)};
}

// The work band crossed on every working day by a focus band from noon to four.
void addOverlappingBand(AppStore& store) {
    const Uuid allApps = store.configuration.value().globalProfile().id;
    // The work band runs from 09:00 to 18:00, so 12:00 to 16:00 lies wholly inside it. Steps
    // receive no generator, hence the fixed identifier, whose number 8 is used by no sample
    // scheme.
    ScheduleRule overlapping{
        sampleSchemeID(8),
        *ClockTime::fromHourMinute(12, 0),
        *ClockTime::fromHourMinute(16, 0),
        {Weekday::monday, Weekday::tuesday, Weekday::wednesday, Weekday::thursday, Weekday::friday},
        sampleSchemeID(2)};
    // The function borrows the rule and the profile identifier by reference, so it has to run
    // before this step returns.
    store.apply(
        [&](const Configuration& current) { return addingScheduleRule(current, overlapping, allApps); });
}

// The scheme listed last forced until the evening.
void forceLastScheme(AppStore& store) {
    // Taking the last element of an empty vector is undefined, so an empty list gets a random
    // identifier instead. With the sample schemes the forced one is "Fim de semana".
    const auto& schemes = store.configuration.value().keyLightSchemes;
    const Uuid forced = schemes.empty() ? Uuid::random() : schemes.back().id;
    store.manualKeyLightOverride.set(KeyLightManualOverride{forced, SnapshotTime::eveningBoundary()});
}

// Falls back to the all-apps profile when the configuration has none for the design app, so a
// profile is selected either way.
void selectDesignAppsBands(AppStore& store) {
    const Configuration& configuration = store.configuration.value();
    const Profile* figma = configuration.profile(SampleApps::inkscape().bundleID);
    store.selectedProfileID.set(figma ? figma->id : configuration.globalProfile().id);
}

} // namespace

// Starts from the coloured configuration and replaces it step by step, each rule being added to
// the result of the one before. Scheduling is set ahead of the early return, so a configuration
// without the sample schemes can still have it on.
Configuration KeyLightSchemeSnapshots::configuration(bool scheduling, bool schemes, UuidGenerator& ids) {
    using enum Weekday;
    Configuration configuration = KeyColorSnapshots::colouredConfiguration(ids);
    configuration.keyLightSchedulingEnabled = scheduling;
    if (!schemes) {
        return configuration;
    }
    configuration.keyColorsFollowApp = false;
    configuration.keyLightSchemes = sampleSchemes();
    const Uuid allApps = configuration.globalProfile().id;
    const std::set<Weekday> everyDay(allCases<Weekday>().begin(), allCases<Weekday>().end());
    // The list is evaluated from left to right, so the bands draw their identifiers in a fixed
    // order. The night band runs from 1320 to 360, that is 22:00 to 06:00, so an end smaller than
    // its start means the next morning.
    for (const ScheduleRule& rule :
         {band(ids, 540, 1080, {monday, tuesday, wednesday, thursday, friday}, 1),
          band(ids, 1320, 360, everyDay, 3), band(ids, 600, 840, {saturday, sunday}, 2)}) {
        configuration = addingScheduleRule(configuration, rule, allApps);
    }
    if (const Profile* figma = configuration.profile(SampleApps::inkscape().bundleID)) {
        // The profile pointer leads into the configuration that this assignment replaces. Its
        // identifier is read beforehand, and the pointer must not be used afterwards.
        configuration = addingScheduleRule(configuration, band(ids, 780, 900, everyDay, 2), figma->id);
    }
    return configuration;
}

std::vector<SnapshotScreen> KeyLightSchemeSnapshots::screens() {
    using State = KeyColorFollowState;
    // Wraps the window builder so that the sheet gets the same store as the window. The builder
    // keeps copies of the maker, the state and the steps, because it runs after screens() has
    // returned.
    const auto withSchedulesSheet = [](KeyColorWindowSnapshots::ConfigurationMaking configuration,
                                       State state,
                                       KeyColorWindowSnapshots::Steps steps) -> SnapshotScreen::Builder {
        return [=](SnapshotContext& context) {
            AppStore* shown = nullptr;
            // The added step records the store's address while the window is being built. The
            // builder is called at once, so the pointer is set before the sheet reads it, and the
            // returned model keeps the store alive.
            SnapshotView view = KeyColorWindowSnapshots::window(configuration, state, [&](AppStore& store) {
                // An empty function throws when called, and most screens pass no steps.
                if (steps) {
                    steps(store);
                }
                shown = &store;
            })(context);
            return SnapshotView{view.model,
                                std::make_unique<SchedulesSheetOverWindow>(std::move(view.widget), *shown)};
        };
    };
    const auto window = [=](State state, KeyColorWindowSnapshots::Steps steps = {}) {
        return withSchedulesSheet(standardSchemeConfiguration, std::move(state), std::move(steps));
    };
    // Varies the configuration instead of the steps: (false, true) keeps the schemes but turns
    // scheduling off, while (true, false) leaves scheduling on without the sample schemes and
    // bands.
    const auto configured = [=](bool scheduling, bool schemes, State state) {
        return withSchedulesSheet(
            [=](UuidGenerator& ids) {
                return KeyLightSchemeSnapshots::configuration(scheduling, schemes, ids);
            },
            std::move(state), {});
    };
    return {
        {"main-esquemas-janela", schemeMinimumWindowSize, window(workApplied())},
        {"main-esquemas-lista", schemeWindowSize, window(workApplied())},
        {"main-esquemas-faixas-app", schemeWindowSize, window(workApplied(), selectDesignAppsBands)},
        {"main-esquemas-desligado", schemeWindowSize, configured(false, true, State::off())},
        {"main-esquemas-vazio", schemeWindowSize, configured(true, false, workApplied())},
        {"main-esquemas-forcado", schemeWindowSize, window(workApplied(), forceLastScheme)},
        {"main-esquemas-gravando", schemeWindowSize, window(State::applying("Trabalho"))},
        {"main-esquemas-aplicado", schemeWindowSize, window(workApplied())},
        {"main-esquemas-digitando", schemeWindowSize, window(State::deferredByTyping())},
        {"main-esquemas-limitado", schemeWindowSize,
         window(State::limited(std::string(SecondaryFixtures::writeLimit)))},
        {"main-esquemas-adormecido", schemeWindowSize, window(State::asleep())},
        {"main-esquemas-parado", schemeWindowSize, window(State::notReady())},
        {"main-esquemas-erro", schemeWindowSize,
         window(State::failed(std::string(SecondaryFixtures::writeFailure)))},
        {"main-esquemas-editor", QSize(520, 560), schemeEditorScreen(SchemeSnapshotPick::existing), true},
        {"main-esquemas-editor-novo", QSize(520, 560), schemeEditorScreen(SchemeSnapshotPick::added), true},
        {"main-esquemas-faixa-invalida", QSize(640, 150), invalidBand, true},
        {"main-esquemas-sobreposicao", schemeWindowSize, window(workApplied(), addOverlappingBand)},
        {"main-luzes-por-que", QSize(360, 460), why, true},
        {"secundaria-menu-esquemas", QSize(MenuBarContentView::width, 500),
         KeyColorWindowSnapshots::menu(standardSchemeConfiguration, State::following("Trabalho"))},
    };
}

} // namespace kestrune
