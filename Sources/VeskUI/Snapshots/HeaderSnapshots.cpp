/*
 * Describes the header and icon screens as a list of names, sizes and builders, so a builder can
 * make its widgets when it is handed a SnapshotContext. For a header screen, screens() makes row
 * functions, headers() stacks their widgets in a column, and header() builds a store, a model and
 * the view over them. The stores and models gather in one vector that is returned beside the
 * widget, because the views are built over them and need them afterwards. The icon strip needs no
 * store and paints its symbols and captions itself.
 */
#include "VeskUI/Snapshots/HeaderSnapshots.hpp"

#include "VeskRules/Configuration/ConfigurationRoutines.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Hairline.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/StatusLamp.hpp"
#include "VeskUI/Design/Views/WindowBackdrop.hpp"
#include "VeskUI/Snapshots/PreviewAppStore.hpp"
#include "VeskUI/Snapshots/PreviewServices.hpp"
#include "VeskUI/Window/MainHeader.hpp"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <array>
#include <string_view>
#include <vector>

namespace kestrune {

namespace {

// One symbol the menu-bar icon can show, with a caption that names its state; the captions are
// shown as written, untranslated.
struct IconEntry {
    std::string_view id;
    std::string_view symbolName;
};

// The strip shows these from left to right in this order. The array deduces its own length, so a
// new entry needs no count, but the fixed width given to the screen in screens() must still hold
// the longer row.
constexpr std::array iconEntries{
    IconEntry{"ativo", "speaker.wave.2"},
    IconEntry{"pausado", "pause.circle"},
    IconEntry{"fraca", "battery.25"},
    IconEntry{"critica", "battery.0"},
    IconEntry{"falha", "exclamationmark.circle.fill"},
    IconEntry{"permissao", "exclamationmark.triangle"},
};

constexpr double symbolSize = 17;
constexpr double symbolToCaption = 4;
constexpr int entrySpacing = 24;
constexpr int stripPadding = 12;

// The symbol over its caption, both centred.
class IconStripEntry final : public QWidget {
public:
    IconStripEntry(IconEntry entry, QWidget* parent)
        : QWidget(parent)
        , entry_(entry) {
        // Fixed in both directions, so the layout gives the entry the size from sizeHint(), which
        // is the size that paintEvent() divides up.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // Takes the wider of symbol and caption, and the heights of both plus the gap between them.
    // toSize() rounds to the nearest whole number and so may round down; the extra pixel makes up
    // for that. A caption 30.4 wide becomes 30, then 31, and is not cut off.
    QSize sizeHint() const override {
        const QFontMetricsF metrics(captionFont());
        const double width = std::max(symbolSize, metrics.horizontalAdvance(qText(entry_.id)));
        return QSizeF(width, symbolSize + symbolToCaption + metrics.height()).toSize() + QSize(1, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Centred across and flush with the top: in an entry 31 wide the symbol starts at (31 -
        // 17) / 2 = 7.
        const QRectF symbol((width() - symbolSize) / 2, 0, symbolSize, symbolSize);
        drawSymbol(painter, symbol, entry_.symbolName, symbolSize, colorOf(Palette::textPrimary()));
        painter.setFont(captionFont());
        painter.setPen(colorOf(Palette::textSecondary()));
        // The caption starts at 17 + 4 = 21 and takes the rest of the height, matching the sum in
        // sizeHint().
        const QRectF caption(0, symbolSize + symbolToCaption, width(),
                             height() - symbolSize - symbolToCaption);
        painter.drawText(caption, Qt::AlignHCenter | Qt::AlignTop, qText(entry_.id));
    }

private:
    // Both measuring and painting take their font from here, so the width that is reserved fits
    // the text that is drawn.
    QFont captionFont() const { return fontOf(Theme::Typography::caption, this); }

    IconEntry entry_;
};

// The stretches at both ends centre the row. The entries are children of the backdrop, which
// deletes them, and no store has to outlive the call, hence the null first member.
SnapshotView menuBarIconStrip(SnapshotContext&) {
    auto backdrop = std::make_unique<WindowBackdrop>();
    auto* row = new QHBoxLayout(backdrop.get());
    row->setContentsMargins(stripPadding, stripPadding, stripPadding, stripPadding);
    row->setSpacing(entrySpacing);
    row->addStretch();
    for (const IconEntry& entry : iconEntries) {
        row->addWidget(new IconStripEntry(entry, backdrop.get()), 0, Qt::AlignVCenter);
    }
    row->addStretch();
    return {nullptr, std::move(backdrop)};
}

constexpr int headerWidth = 1120;

// What one header is drawn from: its store (with its services and clocks) and its model.
struct HeaderFixture {
    // Declared before the model so that it is destroyed after it: the model is built from this
    // store's services.
    std::shared_ptr<PreviewAppStore> preview;
    std::unique_ptr<MainModel> model;
};

// A header over a store and a model of its own, with a reading taken as the screen is built.
QWidget* header(SnapshotContext& context, std::vector<HeaderFixture>& fixtures, const AppStatus& status,
                std::int64_t percent, Configuration configuration, DeviceNameEditor editor) {
    auto preview = std::make_shared<PreviewAppStore>(
        PreviewAppStore::make(std::move(configuration), context.mainLoop, context.ids, status));
    AppStore& store = *preview->store;
    // Stamped with the store's own clock, so the reading's time agrees with the time the store
    // goes by.
    store.battery.set(KeyboardBatteryStatus::reading({percent, false, store.clock().wallNow()}));
    // Questions are answered with yes at once, so nothing waits for a person while a screen is
    // drawn.
    auto model =
        std::make_unique<MainModel>(store.services(), [](std::string, auto answer) { answer(true); });
    auto* view = new MainHeader(store, *model, std::move(editor));
    view->setFixedWidth(headerWidth);
    // Moves the pointers, not the objects, so the store and model handed to the view stay where
    // they are even when the vector grows.
    fixtures.push_back({std::move(preview), std::move(model)});
    return view;
}

SnapshotScreen::Builder
headers(std::vector<std::function<QWidget*(SnapshotContext&, std::vector<HeaderFixture>&)>> rows) {
    return [rows = std::move(rows)](SnapshotContext& context) -> SnapshotView {
        // Shared by the rows of one build and returned with the backdrop; a second run of the
        // builder starts with a vector of its own.
        auto fixtures = std::make_shared<std::vector<HeaderFixture>>();
        auto backdrop = std::make_unique<WindowBackdrop>();
        auto* column = new QVBoxLayout(backdrop.get());
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addStretch();
        for (const auto& row : rows) {
            column->addWidget(row(context, *fixtures));
        }
        column->addStretch();
        return {fixtures, std::move(backdrop)};
    };
}

} // namespace

std::vector<SnapshotScreen> HeaderSnapshots::screens() {
    const AppStatus active = allGoodAppStatus();
    AppStatus paused = active;
    paused.isPaused = true;
    // Returns a row function that holds copies of its arguments. It runs after screens() has
    // returned, when references to the local statuses would no longer be valid.
    const auto sampleHeader = [](AppStatus status, std::int64_t percent, DeviceNameEditor editor = {}) {
        return [=](SnapshotContext& context, std::vector<HeaderFixture>& fixtures) {
            return header(context, fixtures, status, percent, sampleConfiguration(context.ids), editor);
        };
    };
    // The heights add up from the rows: one header takes 53, and two with the hairline between
    // them take 53 + 1 + 53 = 107.
    return {
        {"header-pause-states", QSize(headerWidth, 107),
         headers({sampleHeader(active, 100),
                  [](SnapshotContext&, std::vector<HeaderFixture>&) -> QWidget* { return new Hairline; },
                  sampleHeader(paused, 100)})},
        {"header-nickname-low-battery", QSize(headerWidth, 53),
         headers({[=](SnapshotContext& context, std::vector<HeaderFixture>& fixtures) {
             // Written out because sampleHeader uses the sample configuration unchanged, while
             // this row first gives the device a nickname.
             return header(context, fixtures, active, 15,
                           settingDeviceNickname(sampleConfiguration(context.ids), "Escritorio"), {});
         }})},
        {"header-renaming", QSize(headerWidth, 53),
         headers({sampleHeader(active, 63, DeviceNameEditor(std::string(defaultDeviceName)))})},
        {"menubar-icon-states", QSize(560, 64), menuBarIconStrip},
    };
}

} // namespace kestrune
