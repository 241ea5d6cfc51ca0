#include "VeskUI/Design/Views/Callout.hpp"

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Palette.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

namespace kestrune {

namespace {

void setTextColour(QLabel* label, const Tone& tone) {
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colorOf(tone));
    label->setPalette(colours);
}

} // namespace

Callout::Callout(std::string symbolName, Tone tint, QString title, QWidget* trailing, QWidget* parent)
    : QWidget(parent)
    , symbolName_(std::move(symbolName))
    , tint_(tint)
    , trailing_(trailing) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(12);
    layout->addSpacing(22);
    auto* label = new QLabel(title);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(fontOf(Theme::Typography::body.weighted(Theme::FontWeight::medium), this));
    setTextColour(label, Palette::textPrimary());
    layout->addWidget(label, 1);
    if (trailing_) {
        layout->addWidget(trailing_);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, [this, label] {
        setTextColour(label, Palette::textPrimary());
        update();
    });
}

void Callout::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    painter.fillPath(roundedPath(bounds, 12), colorOf(tint_, 0.1));
    painter.strokePath(roundedPath(bounds.adjusted(0.5, 0.5, -0.5, -0.5), 11.5),
                       QPen(colorOf(tint_, 0.24), 1));
    // A trailing indicator that steps repaints the box under it alone, several times a second:
    // the symbol, a line of text to shape, is drawn only where it is asked for.
    const QRect symbolArea(12, 0, 22, height());
    if (event->region().intersects(symbolArea)) {
        drawSymbol(painter, symbolArea, symbolName_, Theme::Typography::headline.size, colorOf(tint_));
    }
}

} // namespace kestrune

#include "moc_Callout.cpp"
