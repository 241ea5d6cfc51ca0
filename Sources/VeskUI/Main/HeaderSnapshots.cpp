/*
 * Offers one design screen: a strip that paints each menu-bar symbol over its caption. screens()
 * hands out menuBarIconStrip as the builder, which puts one IconStripEntry per row of the table on
 * a window backdrop. An entry measures and paints itself from the same constants and caption font,
 * so a change to its layout has to reach both sizeHint and paintEvent.
 */
#include "VeskUI/Main/HeaderSnapshots.hpp"

#include "VeskUI/Design/Kit.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Surfaces.hpp"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <array>
#include <string_view>

namespace kestrune {

namespace {

// One symbol the menu-bar icon can show, with a caption that names its state; the captions are
// shown as written, untranslated.
struct IconEntry {
    // Drawn as the caption and measured for the width, so a longer id widens its entry.
    std::string_view id;
    std::string_view symbolName;
};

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
        // Keeps the layout from resizing an entry, which leaves spare width to the stretches at
        // both ends of the row.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override {
        const QFontMetricsF metrics(captionFont());
        const double width = std::max(symbolSize, metrics.horizontalAdvance(qText(entry_.id)));
        // toSize rounds to the nearest pixel and could cut a fraction off; the extra pixel makes
        // up for it. A width of 30.4 becomes 30, then 31.
        return QSizeF(width, symbolSize + symbolToCaption + metrics.height()).toSize() + QSize(1, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Centred by hand when the caption is the wider part: in a 41-pixel entry the 17-pixel
        // symbol starts at 12.
        const QRectF symbol((width() - symbolSize) / 2, 0, symbolSize, symbolSize);
        drawSymbol(painter, symbol, entry_.symbolName, symbolSize, colorOf(Palette::textPrimary()));
        painter.setFont(captionFont());
        painter.setPen(colorOf(Palette::textSecondary()));
        const QRectF caption(0, symbolSize + symbolToCaption, width(),
                             height() - symbolSize - symbolToCaption);
        painter.drawText(caption, Qt::AlignHCenter | Qt::AlignTop, qText(entry_.id));
    }

private:
    QFont captionFont() const { return fontOf(Theme::Typography::caption, this); }

    IconEntry entry_;
};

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
    // The entries hold copies of their table rows, so there is no store to hand over with the
    // backdrop.
    return {nullptr, std::move(backdrop)};
}

} // namespace

std::vector<SnapshotScreen> HeaderSnapshots::screens() {
    return {
        {"menubar-icon-states", QSize(560, 64), menuBarIconStrip},
    };
}

} // namespace kestrune
