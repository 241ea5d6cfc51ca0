#include "SeenDifference.hpp"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

constexpr int seenPixelsPerPoint = 2;

// How one part of a small screen is drawn: a line of text, an icon and a button, as a golden
// render holds them. Each field changes what a person would, or would not, see.
struct SeenScreen {
    QString text = QStringLiteral("Guardar com as ações de risco");
    // Extra room after every letter, as another release's glyph widths add up along a line.
    double letterSpacing = 0;
    // Where the whole screen lies, as another rasteriser's rounding of the baseline moves it.
    QPointF offset;
    bool drawsIcon = true;
    QColor button = QColor(0x0A, 0x84, 0xFF);
};

QImage rendered(const SeenScreen& screen) {
    QImage image(QSize(360, 48) * seenPixelsPerPoint, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(seenPixelsPerPoint);
    image.fill(QColor(0xF5, 0xF5, 0xF7));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(screen.offset);
    if (screen.drawsIcon) {
        QFont icons(QStringLiteral("Material Icons"));
        icons.setPixelSize(18);
        painter.setFont(icons);
        painter.setPen(QColor(0x3A, 0x3A, 0x3C));
        painter.drawText(QRectF(8, 12, 24, 24), Qt::AlignCenter, QStringLiteral("settings"));
    }
    QFont text(QStringLiteral("Inter"));
    text.setPixelSize(14);
    text.setLetterSpacing(QFont::AbsoluteSpacing, screen.letterSpacing);
    painter.setFont(text);
    painter.setPen(QColor(0x1C, 0x1C, 0x1E));
    painter.drawText(QRectF(40, 12, 220, 24), Qt::AlignVCenter | Qt::AlignLeft, screen.text);
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(268, 10, 84, 28), 14, 14);
    painter.fillPath(capsule, screen.button);
    painter.setPen(Qt::white);
    text.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    painter.setFont(text);
    painter.drawText(QRectF(268, 10, 84, 28), Qt::AlignCenter, QStringLiteral("Guardar"));
    return image;
}

struct SeenCase {
    std::string name;
    std::function<void(SeenScreen&)> change;
    bool seenAsDifferent = false;
};

// Against the golden render, the same screen as another release's fonts and rasteriser draw it
// passes; one a person would find wrong does not, however few of its pixels that takes.
TEST(SeenDifference, ToleratesTextDrawnALittleAsideButNotAPartCutMissingOrRecoloured) {
    const QImage golden = rendered({});
    const std::vector<SeenCase> cases = {
        {"the same render", [](SeenScreen&) {}, false},
        {"letters a fifth of a point wider", [](SeenScreen& screen) { screen.letterSpacing = 0.2; }, false},
        {"everything half a point lower", [](SeenScreen& screen) { screen.offset = QPointF(0, 0.5); }, false},
        {"everything a point to the right", [](SeenScreen& screen) { screen.offset = QPointF(1, 0); }, false},
        {"the last word cut short",
         [](SeenScreen& screen) { screen.text = QStringLiteral("Guardar com as ações de ri"); }, true},
        {"the icon missing", [](SeenScreen& screen) { screen.drawsIcon = false; }, true},
        {"the button in another colour", [](SeenScreen& screen) { screen.button = QColor(0xFF, 0x45, 0x3A); },
         true},
    };
    for (const SeenCase& seenCase : cases) {
        SeenScreen screen;
        seenCase.change(screen);
        const auto difference = testing::seenDifference(rendered(screen), golden, seenPixelsPerPoint);
        EXPECT_EQ(difference.has_value(), seenCase.seenAsDifferent)
            << seenCase.name << (difference ? ": " + std::to_string(difference->unseen) + " unseen" : "");
    }
}

} // namespace
} // namespace kestrune
