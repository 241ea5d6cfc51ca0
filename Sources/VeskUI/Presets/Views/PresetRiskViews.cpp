/*
 * Builds the rows and chips that spell out a preset's risks. A risk row stacks its texts beside a
 * kind symbol and may end in a detail box, which puts the full text in a scroll box; the chip
 * stands apart and paints itself. Contents are settled in the constructors, and sizes then follow
 * from the width: texts wrap, report a height, and the scroll box caps it. The chip measures and
 * paints with the same fonts and constants in two separate methods, so a change to one has to be
 * made in the other.
 */
#include "VeskUI/Presets/Views/PresetRiskViews.hpp"

#include "VeskRules/AppIdentity.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/IconPixmaps.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Presets/PresetReviewPresentation.hpp"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kestrune {

namespace {

// Wider than the symbol's size of 16, and fixed, so that the texts of all rows start at the same
// place whatever symbol stands before them.
constexpr int riskSymbolBoxWidth = 22;
constexpr double riskSymbolSize = 16;
constexpr int detailTextPadding = 8;
constexpr double detailCornerRadius = 8;
constexpr double chipCornerRadius = 7;
// Used twice, added around the content when the chip is measured and removed again when it is
// painted.
constexpr QMarginsF chipPadding{10, 4, 10, 4};
constexpr double chipIconSize = 18;
constexpr double chipItemSpacing = 6;
constexpr double chipLineSpacing = 2;
constexpr double chipWarningSymbolGap = 4;

// Aligned to the top because a label centres its text vertically by default: given more height
// than it needs, the first line would slip away from the symbol beside it.
QLabel* riskWrappingLabel(const QString& text, const Theme::TextStyle& style, ToneSource tone,
                          QWidget* owner) {
    QLabel* label = themedLabel(text, style, tone, owner);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    return label;
}

// Behind the detail's text: a filled, outlined box.
class RiskDetailFrame final : public QWidget {
public:
    explicit RiskDetailFrame(QWidget* parent)
        : QWidget(parent) {
        // The colours are looked up on every paint, so a repaint is all a theme change needs. The
        // overload names the update without arguments among several.
        connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPainterPath shape = roundedPath(rect(), detailCornerRadius);
        painter.fillPath(shape, colorOf(Palette::fill()));
        strokeInside(painter, shape, colorOf(Palette::hairline()), 1);
    }
};

} // namespace

PresetSymbolLabel::PresetSymbolLabel(std::string symbolName, const QString& text,
                                     const Theme::TextStyle& style, ToneSource tone, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* symbol = new SymbolMark(std::move(symbolName), style.size, tone, this);
    label_ = riskWrappingLabel(text, style, tone, this);
    // The symbol sits on the first line, however many the text takes.
    const int firstLine = static_cast<int>(std::ceil(QFontMetricsF(label_->font()).height()));
    // Takes the taller of the two, so neither is cut. A first line of 15.2 counts as 16: with a
    // symbol 13 high the result is 16, with one 20 high it is 20.
    symbol->setFixedHeight(std::max(firstLine, symbol->sizeHint().height()));
    row->addWidget(symbol, 0, Qt::AlignTop);
    row->addWidget(label_, 1);
    setAccessibleName(text);
}

// Takes over the content, which must already have its layout. The content is then never null, and
// the size methods rely on that.
PresetScrollBox::PresetScrollBox(QWidget* content, int maximumHeight, QWidget* parent)
    : QScrollArea(parent)
    , maximumHeight_(maximumHeight) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lets the content follow the width of the viewport, which is what makes its texts wrap; with
    // horizontal scrolling off, anything wider would be out of reach.
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    // Taking the content over also switches its background fill on, so the call that switches it
    // off has to come after this one.
    setWidget(content);
    // What lies behind the box shows through; the area fills its content otherwise.
    content->setAutoFillBackground(false);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Content that does not wrap answers with its plain hint instead. With a cap of 150, a content of
// 90 gives 90 and one of 400 gives 150. A vertical scroll bar that narrows the text does not upset
// the result, since it is only needed once the cap is reached.
int PresetScrollBox::heightForWidth(int width) const {
    const QWidget* content = widget();
    const int natural =
        content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
    return std::min(natural, maximumHeight_);
}

// The width is the content's own, but the height is worked out for the width the box has now, if
// it has one, so that the hint matches the present wrapping.
QSize PresetScrollBox::sizeHint() const {
    const int width = widget()->sizeHint().width();
    return {width, heightForWidth(this->width() > 0 ? this->width() : width)};
}

// Lets a layout make the box as small as it must; the content then scrolls instead of holding the
// window open.
QSize PresetScrollBox::minimumSizeHint() const {
    return {0, 0};
}

void PresetScrollBox::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // A new width wraps the content anew, and with it the height the box asks for.
    updateGeometry();
}

// Puts a row of counts above the framed text. The counts describe the whole text, which may not be
// in view at once, so a long text or a hidden line break shows without scrolling.
PresetRiskDetailBox::PresetRiskDetailBox(const PresetRiskDetail& detail, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto* counts = new QHBoxLayout;
    counts->setSpacing(12);
    const Theme::TextStyle& countStyle = Theme::Typography::footnote;
    auto* characters = new PresetSymbolLabel("textformat.abc", QString::number(detail.characterCount),
                                             countStyle, &Palette::textTertiary, this);
    // The label's constructor made the bare number its accessible name; this replaces it with
    // words that say what is counted.
    characters->setAccessibleName(qText(PresetDetailText::spokenCharacters(detail)));
    counts->addWidget(characters);
    // No line break, no second count, and lineBreaks_ stays null.
    if (detail.lineBreakCount > 0) {
        auto* breaks = new PresetSymbolLabel("return", QString::number(detail.lineBreakCount), countStyle,
                                             &Palette::warning, this);
        breaks->setAccessibleName(qText(PresetDetailText::spokenLineBreaks(detail)));
        counts->addWidget(breaks);
        lineBreaks_ = breaks;
    }
    counts->addStretch(1);
    column->addLayout(counts);

    // From outside in come the frame, the scroll box, the page and the text. The padding belongs
    // to the page, so it scrolls with the text while the outline stays still.
    auto* frame = new RiskDetailFrame(this);
    auto* framed = new QVBoxLayout(frame);
    framed->setContentsMargins(0, 0, 0, 0);
    auto* page = new QWidget;
    auto* padded = new QVBoxLayout(page);
    padded->setContentsMargins(detailTextPadding, detailTextPadding, detailTextPadding, detailTextPadding);
    text_ = riskWrappingLabel(qText(detail.text),
                              Theme::Typography::caption.designed(ProfileTypeDesign::monospaced),
                              &Palette::textPrimary, page);
    // Its width is the box's, whatever the text's longest line: the height follows from it.
    QSizePolicy wrapping(QSizePolicy::Ignored, QSizePolicy::Preferred);
    wrapping.setHeightForWidth(true);
    text_->setSizePolicy(wrapping);
    // These flags replace the label's default ones. The text can be selected and copied, but with
    // the link flags left out no link in it can be activated.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    padded->addWidget(text_);
    // The cap covers the page's padding as well: a text 140 high makes a page of 156, which
    // already scrolls within 150.
    framed->addWidget(new PresetScrollBox(page, maximumTextHeight, frame));
    column->addWidget(frame);
}

// Puts the kind's symbol at the left and stacks the texts at its right, from the place and the
// real action down to the optional parts. Each optional part is made only when the reviewed risk
// carries it, and its pointer stays null otherwise.
RiskLineView::RiskLineView(const QString& placeLabel, const ReviewedRisk& reviewed, QWidget* parent)
    : QWidget(parent) {
    const PresetRiskLook& look = PresetRiskLook::of(reviewed.risk);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    kind_ = new SymbolMark(std::string(look.symbolName), riskSymbolSize, look.tint, this);
    kind_->setFixedWidth(riskSymbolBoxWidth);
    kind_->setAccessibleName(qText(look.spokenKind()));
    row->addWidget(kind_, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(themedLabel(placeLabel, Theme::Typography::footnote, &Palette::textTertiary, this));
    realAction_ =
        riskWrappingLabel(qText(reviewed.realAction), Theme::Typography::body, &Palette::textPrimary, this);
    column->addWidget(realAction_);
    // Needs both an app and a differing name: an action without a target has no name to compare.
    if (reviewed.target && reviewed.target->nameDiffers()) {
        declaredName_ = new PresetSymbolLabel("exclamationmark.triangle",
                                              qText(PresetTargetText::declaredNameWarning(*reviewed.target)),
                                              Theme::Typography::caption, &Palette::warning, this);
        column->addWidget(declaredName_);
    }
    if (reviewed.authorLabel) {
        // The quotation marks set the author's words apart from the real action above. A "%1"
        // inside the label stays as it is, since a single arg call does not look into what it
        // inserts.
        author_ = oneLineLabel(QStringLiteral("“%1”").arg(qText(*reviewed.authorLabel)),
                               Theme::Typography::caption, &Palette::textTertiary, this);
        column->addWidget(author_);
    }
    if (reviewed.detail) {
        detail_ = new PresetRiskDetailBox(*reviewed.detail, this);
        column->addWidget(detail_);
    }
    row->addLayout(column, 1);
}

// The pair that sizeHint and paintEvent both fetch, so that the text is drawn in the fonts it was
// measured in.
struct PresetTargetChip::Fonts {
    QFont name;
    QFont note;
};

PresetTargetChip::PresetTargetChip(PresetTargetApp target, std::optional<IconImage> icon, QWidget* parent)
    : QWidget(parent)
    , target_(std::move(target))
    , icon_(std::move(icon)) {
    // Keeps the chip at exactly its hint, the size that paintEvent counts on to fit both lines.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The identifier tells apart apps of one name; a macOS identifier says nothing here.
    if (!AppIdentity::knownName(target_.bundleID)) {
        setToolTip(plainToolTip(qText(target_.bundleID)));
    }
    setAccessibleName(qText(PresetTargetText::spoken(target_)));
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

// An identifier shown in place of a name is set in a monospaced font, which also changes its
// width; that is why the choice is made here, once for measuring and painting.
PresetTargetChip::Fonts PresetTargetChip::fonts() const {
    const Theme::TextStyle& caption = Theme::Typography::caption;
    return {fontOf(target_.isShownByID() ? caption.designed(ProfileTypeDesign::monospaced) : caption, this),
            fontOf(Theme::Typography::footnote, this)};
}

// Adds up the first line, then widens and heightens for the warning. A name 60 wide gives 18 + 6 +
// 60 = 84, and 104 with the padding; an absence note of 40 makes it 150. A name 15 high leaves the
// icon's 18 as the line's height, 26 with padding.
QSize PresetTargetChip::sizeHint() const {
    const Fonts chosen = fonts();
    const QFontMetricsF name(chosen.name);
    const QFontMetricsF note(chosen.note);
    double firstLine = chipIconSize + chipItemSpacing + name.horizontalAdvance(qText(target_.shownName()));
    if (const auto absence = PresetTargetText::absenceNote(target_)) {
        firstLine += chipItemSpacing + note.horizontalAdvance(qText(*absence));
    }
    double width = firstLine;
    double height = std::max(chipIconSize, name.height());
    if (target_.nameDiffers()) {
        // The warning's symbol stands in a square as wide as the note's line is high, hence the
        // height counted here as a width.
        const double warning = note.height() + chipWarningSymbolGap +
                               note.horizontalAdvance(qText(PresetTargetText::declaredNameWarning(target_)));
        width = std::max(width, warning);
        height += chipLineSpacing + note.height();
    }
    // Rounded up, since a fraction lost here could cut the last letter.
    return {static_cast<int>(std::ceil(width + chipPadding.left() + chipPadding.right())),
            static_cast<int>(std::ceil(height + chipPadding.top() + chipPadding.bottom()))};
}

// Follows the arithmetic of sizeHint step by step, from the padded inside rectangle outward to
// each text.
void PresetTargetChip::paintEvent(QPaintEvent*) {
    const Fonts chosen = fonts();
    const QFontMetricsF name(chosen.name);
    const QFontMetricsF note(chosen.note);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(rect(), chipCornerRadius), colorOf(Palette::fill()));

    const QRectF inside = QRectF(rect()).marginsRemoved(chipPadding);
    // The taller of icon and name sets the line, and the icon is centred in it: with a name 22
    // high, the icon of 18 starts 2 lower.
    const double firstHeight = std::max(chipIconSize, name.height());
    const QRectF iconSquare(inside.left(), inside.top() + (firstHeight - chipIconSize) / 2, chipIconSize,
                            chipIconSize);
    // Stays null without an icon, and a pixmap that comes back null is treated alike: both lead to
    // the placeholder symbol.
    const QPixmap image =
        icon_ ? IconPixmaps::pixmap(icon_->file, chipIconSize, devicePixelRatioF()) : QPixmap();
    if (!image.isNull()) {
        // The source is the pixmap's full rectangle in its own pixels, which may be larger than 18
        // on a dense screen; it is scaled into the square.
        painter.drawPixmap(iconSquare, image, QRectF(image.rect()));
    } else {
        drawSymbol(painter, iconSquare, "questionmark.app.dashed", chipIconSize,
                   colorOf(Palette::textTertiary()));
    }
    double x = iconSquare.right() + chipItemSpacing;
    const QRectF firstLine(x, inside.top(), inside.right() - x, firstHeight);
    painter.setFont(chosen.name);
    // A name that is not verified is drawn in the warning colour, even when no second line
    // follows.
    painter.setPen(colorOf(target_.isVerified() ? Palette::textPrimary() : Palette::warning()));
    const QString shown = qText(target_.shownName());
    painter.drawText(firstLine, Qt::AlignVCenter | Qt::AlignLeft, shown);
    if (const auto absence = PresetTargetText::absenceNote(target_)) {
        // Moves past the name by its measured width, so the metrics must belong to the font it was
        // just drawn in.
        x += name.horizontalAdvance(shown) + chipItemSpacing;
        painter.setFont(chosen.note);
        painter.setPen(colorOf(Palette::textTertiary()));
        painter.drawText(QRectF(x, inside.top(), inside.right() - x, firstHeight),
                         Qt::AlignVCenter | Qt::AlignLeft, qText(*absence));
    }
    if (target_.nameDiffers()) {
        // Starts below the icon rather than below the name, as sizeHint assumes when it compares
        // the widths of the two lines.
        const QRectF line(inside.left(), inside.top() + firstHeight + chipLineSpacing, inside.width(),
                          note.height());
        const QColor warning = colorOf(Palette::warning());
        drawSymbol(painter, QRectF(line.left(), line.top(), note.height(), note.height()),
                   "exclamationmark.triangle", Theme::Typography::footnote.size, warning);
        painter.setFont(chosen.note);
        painter.setPen(warning);
        // The text begins after the symbol's square and the gap: for a note 14 high, 18 from the
        // left.
        painter.drawText(line.adjusted(note.height() + chipWarningSymbolGap, 0, 0, 0),
                         Qt::AlignVCenter | Qt::AlignLeft,
                         qText(PresetTargetText::declaredNameWarning(target_)));
    }
}

} // namespace kestrune

#include "moc_PresetRiskViews.cpp"
