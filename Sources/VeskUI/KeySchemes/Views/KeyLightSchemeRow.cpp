/*
 * Draws one scheme as a row of dots, texts and buttons, from a copy of the scheme that does not
 * change afterwards. The constructor builds everything in one pass, left to right, and hands each
 * button the callback it was given. The two texts fit themselves: a resize decides how many lines
 * a text needs, the new count changes its size hint, and the layout then gives it the height.
 * Painting works out the same lines again from the same width.
 */
#include "VeskUI/KeySchemes/Views/KeyLightSchemeRow.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/KeyColors/Views/KeyColorDot.hpp"
#include "VeskUI/KeySchemes/KeyLightSchemeSummary.hpp"
#include "VeskUI/KeySchemes/Views/KeySchemeDot.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace kestrune {

namespace {

constexpr int schemeRowSpacing = 6, schemeRowTextSpacing = 2, schemeRowDotsWidth = 52;
constexpr int schemeRowHorizontalPadding = 10, schemeRowVerticalPadding = 6;
constexpr double schemeRowDotSize = 16, schemeRowDotOverlap = 4, schemeRowButtonSize = 24;
constexpr double schemeRowRadius = 8, schemeRowTextMinimumScale = 0.8;

// Text that shrinks down to 80 % of its font to fit its width on one line, then is cut with "…". A
// summary of several parts that does not fit even so takes one line per part instead, so that no
// part of it is ever cut away.
class SchemeRowText final : public QWidget {
public:
    SchemeRowText(QStringList parts, Theme::TextStyle style, ToneSource tone, QWidget* parent)
        : QWidget(parent)
        , parts_(std::move(parts))
        , style_(style)
        , tone_(tone) {
        // The accessible name is the whole text, even when the painted one is shortened.
        setAccessibleName(text());
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    }

    QString text() const { return parts_.join(QStringLiteral(" · ")); }
    int shownLineCount() const { return shownLines_; }

    // The width asked for is that of the whole text at full size, while the height follows the
    // line count found at the last resize.
    QSize sizeHint() const override {
        return {static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text()))),
                lineHeight() * shownLines_};
    }
    // A minimum width of 0 lets the layout make the text narrower than it would like; otherwise it
    // would hold the row wide and never need to shrink or wrap.
    QSize minimumSizeHint() const override { return {0, lineHeight() * shownLines_}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(colorOf(tone_()));
        int y = 0;
        for (const QString& line : lines(width())) {
            const FittedText fitted = fitText(line, font(), width(), schemeRowTextMinimumScale);
            painter.setFont(fitted.font);
            // Each line keeps the height of the unscaled font, so a shrunken line stays centred in
            // its place and the total matches sizeHint().
            painter.drawText(QRect(0, y, width(), lineHeight()), Qt::AlignLeft | Qt::AlignVCenter,
                             fitted.text);
            y += lineHeight();
        }
    }

    // The width decides how many lines the text takes, and so the height it asks for.
    void resizeEvent(QResizeEvent*) override {
        // The member function needs this-> because the new variable of the same name already hides
        // it in its own initializer. New geometry is requested only when the count changes: the
        // height change that follows leaves the width alone, gives the same count and so ends the
        // cycle.
        if (const int lines = static_cast<int>(this->lines(width()).size()); lines != shownLines_) {
            shownLines_ = lines;
            updateGeometry();
        }
    }

private:
    QFont font() const { return fontOf(style_, this); }
    int lineHeight() const { return static_cast<int>(std::ceil(QFontMetricsF(font()).height())); }
    // Tries the whole text first; if fitText() returns it unaltered it fits on one line, otherwise
    // each part becomes a line. A summary about 200 wide shrinks to about 160 at most, so a width
    // of 170 keeps one line and 150 splits it. A text with a single part stays on one line either
    // way and is cut there.
    QStringList lines(double width) const {
        const QString whole = text();
        return fitText(whole, font(), width, schemeRowTextMinimumScale).text == whole ? QStringList{whole}
                                                                                      : parts_;
    }

    QStringList parts_;
    Theme::TextStyle style_;
    ToneSource tone_;
    // Starts at one line, as no width is known before the first resize.
    int shownLines_ = 1;
};

} // namespace

// The parameter is moved into scheme_ first, so the body must read scheme_ and not the emptied
// scheme. makeDots() depends on it as well.
KeyLightSchemeRow::KeyLightSchemeRow(KeyLightScheme scheme, bool isForced, Actions actions, QWidget* parent)
    : QWidget(parent)
    , scheme_(std::move(scheme))
    , isForced_(isForced) {
    setAccessibleName(qText(scheme_.name));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(schemeRowHorizontalPadding, schemeRowVerticalPadding, schemeRowHorizontalPadding,
                            schemeRowVerticalPadding);
    row->setSpacing(schemeRowSpacing);
    row->addWidget(makeDots(), 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(schemeRowTextSpacing);
    name_ = new SchemeRowText({qText(scheme_.name)},
                              Theme::Typography::body.weighted(Theme::FontWeight::semibold),
                              Palette::textPrimary, this);
    texts->addWidget(name_);
    QStringList detail;
    for (const std::string& part : KeyLightSchemeSummary::detailParts(scheme_)) {
        detail << qText(part);
    }
    detail_ = new SchemeRowText(detail, Theme::Typography::footnote, Palette::textSecondary, this);
    texts->addWidget(detail_);
    // The mark of a forced scheme has a line of its own, so that name and summary keep the width.
    if (isForced_) {
        forcedMark_ = themedLabel(qTranslated("Forçado"), Theme::Typography::footnote, Palette::accent, this);
        texts->addWidget(forcedMark_);
    }
    // The stretch gives the texts the width left over by the dots and buttons, which is the width
    // their fitting works with.
    row->addLayout(texts, 1);

    // The order of the entries is the order on screen, while buttons_ is filled by enum value. The
    // array has four places for the four values, so a new Button value needs a larger array as
    // well as an entry here.
    const struct {
        Button which;
        std::string symbolName;
        std::string_view label;
        std::function<void()> action;
    } buttons[] = {
        {Button::force, isForced_ ? "bolt.fill" : "bolt", "Forçar este esquema agora",
         std::move(actions.force)},
        {Button::edit, "pencil", "Editar esquema", std::move(actions.edit)},
        {Button::duplicate, "plus.square.on.square", "Duplicar esquema", std::move(actions.duplicate)},
        {Button::remove, "trash", "Excluir esquema", std::move(actions.remove)},
    };
    for (const auto& entry : buttons) {
        auto* button =
            new MainIconButton(entry.symbolName, qTranslated(entry.label), {}, schemeRowButtonSize, this);
        button->setFixedSize(static_cast<int>(schemeRowButtonSize), static_cast<int>(schemeRowButtonSize));
        // The callback is copied into the connection because this table ends with the constructor.
        // An empty callback leaves the button without effect.
        connect(button, &QAbstractButton::clicked, this, [action = entry.action] {
            if (action) {
                action();
            }
        });
        buttons_[static_cast<std::size_t>(entry.which)] = button;
        row->addWidget(button, 0, Qt::AlignVCenter);
    }
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

// Fills dots_ and returns an area of fixed width, so names begin at the same place in every row,
// however many dots there are.
QWidget* KeyLightSchemeRow::makeDots() {
    auto* area = new QWidget(this);
    area->setAccessibleName({});
    const int side = static_cast<int>(schemeRowDotSize);
    area->setFixedSize(schemeRowDotsWidth, side);
    const std::vector<KeyColor> colors = KeyLightSchemeSummary::dotColors(scheme_);
    if (colors.empty()) {
        auto* ring = new KeySchemeDot(std::nullopt, schemeRowDotSize, area);
        ring->setGeometry(0, 0, side, side);
        dots_.push_back(ring);
        return area;
    }
    // Each dot overlaps the one before it; the later ones lie on top.
    const int step = static_cast<int>(schemeRowDotSize - schemeRowDotOverlap);
    for (std::size_t place = 0; place < colors.size(); ++place) {
        auto* dot = new KeyColorDot(colors[place], schemeRowDotSize, area);
        // Each step is 16 - 4 = 12, so four dots start at 0, 12, 24 and 36, and the last ends at
        // 52, exactly the width of the area. A fifth would start at 48 and be cut off.
        dot->setGeometry(static_cast<int>(place) * step, 0, side, side);
        dots_.push_back(dot);
    }
    return area;
}

// The header knows the texts only as QWidget, since their class is local to this file. The casts
// here and below hold because the constructor puts nothing else in name_ and detail_.
QString KeyLightSchemeRow::nameText() const {
    return static_cast<SchemeRowText*>(name_)->text();
}

QString KeyLightSchemeRow::detailText() const {
    return static_cast<SchemeRowText*>(detail_)->text();
}

// Reports the count from the last resize, so it is 1 until the row has been laid out.
int KeyLightSchemeRow::detailLineCount() const {
    return static_cast<SchemeRowText*>(detail_)->shownLineCount();
}

void KeyLightSchemeRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = roundedPath(rect(), schemeRowRadius);
    painter.fillPath(shape, colorOf(Palette::fill()));
    // The outline is what sets a forced row apart here: accent colour instead of the usual
    // hairline.
    strokeInside(painter, shape, colorOf(isForced_ ? Palette::accent() : Palette::hairline()), 1);
}

} // namespace kestrune

#include "moc_KeyLightSchemeRow.cpp"
