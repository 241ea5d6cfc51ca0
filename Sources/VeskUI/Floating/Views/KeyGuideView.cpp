/*
 * Builds the panel as one disposable body widget inside a fixed card, laid out from a held
 * snapshot of the guide's content. A state change passes through refresh(), which drops a snapshot
 * equal to the one shown, while a theme change goes straight to rebuild(). The queries at the end
 * read that snapshot or the labels built from it, so they describe the last body made. Object
 * names tie the two halves together: they decide which labels count as header text.
 */
#include "VeskUI/Floating/Views/KeyGuideView.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/ProfileWording.hpp"
#include "VeskUI/Design/Views/IconPixmaps.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/SymbolTile.hpp"
#include "VeskUI/Floating/Views/KeyGuideTiles.hpp"
#include "VeskUI/Services/AppServices.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrune {

namespace {

constexpr int keyGuidePadding = 24;
constexpr int keyGuideHeaderToKeys = 16;
constexpr int keyGuideIconSide = 26;
// The tiles are wider than their keycaps by the captions' overhang: the gaps between keycaps are
// the ones the tiles leave.
constexpr int keyGuideTileOverhang = static_cast<int>(KeyGuideKeyTile::captionOverhang);
// 7 between keycaps leaves 7 - 2 * 3 = 1 between tiles, since both neighbours bring an overhang of
// 3.
constexpr int keyGuideKeySpacing = 7 - 2 * keyGuideTileOverhang;
// 17 between the keycaps of two groups, so 17 - 6 = 11 between the tiles at their edges.
constexpr int keyGuideGroupSpacing = 17 - 2 * keyGuideTileOverhang;
// Only the tile on the left has an overhang here, so it is taken off once: 25 - 3 = 22.
constexpr int keyGuideColumnSpacing = 25 - keyGuideTileOverhang;

// The app in front's own icon, 26 points square; it names nothing, the name beside it does.
class KeyGuideAppIcon final : public QWidget {
public:
    KeyGuideAppIcon(IconImage image, QWidget* parent)
        : QWidget(parent)
        , image_(std::move(image)) {
        setFixedSize(keyGuideIconSide, keyGuideIconSide);
    }

    // Whether the desktop's image can be drawn at all.
    bool isReadable() const {
        return !IconPixmaps::pixmap(image_.file, keyGuideIconSide, devicePixelRatioF()).isNull();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // Asked for at each paint, so a move to a screen with another pixel ratio draws an image
        // for that ratio. The source rectangle is the whole pixmap in its own pixels, scaled to
        // fill the square.
        const QPixmap pixmap = IconPixmaps::pixmap(image_.file, keyGuideIconSide, devicePixelRatioF());
        painter.drawPixmap(QRectF(rect()), pixmap, QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
    }

private:
    IconImage image_;
};

// Falls back to the dashed symbol in three cases: no app in front, no icon known for its bundle
// ID, or an icon file that yields no pixmap. The caller gets a widget in each of them.
QWidget* keyGuideAppIcon(const KeyGuideContent& content, const AppServices& services, QWidget* parent) {
    if (content.app) {
        if (const std::optional<IconImage> image = services.iconForBundleID(content.app->bundleID)) {
            auto* icon = new KeyGuideAppIcon(*image, parent);
            if (icon->isReadable()) {
                return icon;
            }
            // Already a child of the parent, it would otherwise stay there outside the layout,
            // beside the symbol that replaces it.
            delete icon;
        }
    }
    return new SymbolTile("app.dashed", Palette::textTertiary(), keyGuideIconSide, parent);
}

// Two lines one under the other, one point apart.
QVBoxLayout* keyGuideLines(QLabel* first, QLabel* second) {
    auto* lines = new QVBoxLayout();
    lines->setSpacing(1);
    lines->addWidget(first);
    lines->addWidget(second);
    return lines;
}

// The object name is the key headerTexts() searches by; a label made here counts as header text
// unless it is renamed.
QLabel* keyGuideText(const QString& text, const Theme::TextStyle& style, ToneSource tone, QWidget* parent) {
    QLabel* label = themedLabel(text, style, tone, parent);
    label->setObjectName(QStringLiteral("keyGuideText"));
    return label;
}

} // namespace

KeyGuideView::KeyGuideView(KeyGuideLiveState state, AppServices& services, QWidget* parent)
    : FloatingCard(26, parent)
    , state_(state)
    , services_(services) {
    setAccessibleName(qTranslated("Guia de teclas"));
    auto* frame = new QVBoxLayout(this);
    // Inside the card's margin, which the card keeps as its contents margins.
    frame->setContentsMargins(keyGuidePadding, keyGuidePadding, keyGuidePadding, keyGuidePadding);
    // The card takes its layout's size hint as its fixed size, so it grows and shrinks with each
    // new body.
    frame->setSizeConstraint(QLayout::SetFixedSize);
    state_.followContent(subscriptions_, [this] { refresh(); });
    // Not refresh(): a new theme leaves the content equal, and refresh() would return before the
    // colours and the keyboard look were read again.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, &KeyGuideView::rebuild);
    // Assigned and built directly, because refresh() would make no body if the first content
    // happened to equal the default one.
    content_ = state_.content();
    rebuild();
}

void KeyGuideView::refresh() {
    KeyGuideContent content = state_.content();
    if (content == content_) {
        return;
    }
    content_ = std::move(content);
    rebuild();
}

// Draws content_ as it stands, so callers set it first. Deleting the old body also destroys its
// tiles, labels and layouts at once; a pointer to one of them must not be kept across a call.
void KeyGuideView::rebuild() {
    // The body is made afresh: the tiles hold the entries they draw.
    delete body_;
    body_ = new QWidget(this);
    layout()->addWidget(body_);
    auto* stack = new QVBoxLayout(body_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(keyGuideHeaderToKeys);

    // Placed first, so that the header's texts become the body's children in their order.
    auto* header = new QHBoxLayout();
    stack->addLayout(header);
    header->setSpacing(12);
    header->addWidget(keyGuideAppIcon(content_, services_, body_));
    header->addLayout(keyGuideLines(
        keyGuideText(content_.app ? qText(content_.app->name) : qTranslated("Nenhum app em primeiro plano"),
                     Theme::Typography::headline, &Palette::textPrimary, body_),
        keyGuideText(qText(ProfileWording::title(content_.profileName)), Theme::Typography::caption,
                     &Palette::textSecondary, body_)));
    header->addStretch(1);
    header->addSpacing(24);
    auto* knob = new QWidget(body_);
    auto* knobRow = new QHBoxLayout(knob);
    knobRow->setContentsMargins(0, 0, 0, 0);
    knobRow->setSpacing(8);
    // A reference into content_, valid throughout because nothing here replaces the content.
    const std::optional<KnobModeSummary>& summary = content_.knob;
    knobRow->addWidget(
        summary ? new SymbolTile(summary->symbolName, Palette::accentBright(), keyGuideIconSide, knob)
                : new SymbolTile("dial.medium", Palette::textTertiary(), keyGuideIconSide, knob));
    // Stays plain "Knob" without a mode or without a position label; otherwise the label follows a
    // middle dot.
    QString knobLine = qTranslated("Knob");
    if (const std::optional<std::string> position = summary ? summary->positionLabel() : std::nullopt) {
        knobLine += QStringLiteral(" · ") + qText(*position);
    }
    QLabel* knobTitle = keyGuideText(summary ? qText(summary->title) : qTranslated("Knob original"),
                                     Theme::Typography::body.weighted(Theme::FontWeight::medium),
                                     &Palette::textPrimary, knob);
    QLabel* knobDetail = keyGuideText(knobLine, Theme::Typography::caption, &Palette::textSecondary, knob);
    knobRow->addLayout(keyGuideLines(knobTitle, knobDetail));
    // Read out as one element: the mode and its place.
    knob->setAccessibleName(knobTitle->text() + QStringLiteral(", ") + knobDetail->text());
    header->addWidget(knob);

    const KeyboardLook look = Palette::theme().keyboard;
    auto* keys = new QHBoxLayout();
    keys->setSpacing(keyGuideColumnSpacing);
    keys->setAlignment(Qt::AlignTop);
    auto* functions = new QHBoxLayout();
    functions->setSpacing(keyGuideGroupSpacing);
    for (const std::vector<KeyGuideEntry>& group : content_.functionGroups) {
        auto* tiles = new QHBoxLayout();
        tiles->setSpacing(keyGuideKeySpacing);
        for (const KeyGuideEntry& entry : group) {
            tiles->addWidget(new KeyGuideKeyTile(entry, look, services_, body_), 0, Qt::AlignTop);
        }
        functions->addLayout(tiles);
    }
    keys->addLayout(functions);
    auto* column = new QVBoxLayout();
    column->setSpacing(7);
    // Worked out once and given to each row, so that titled and untitled rows share one width.
    const double columnWidth = navigationColumnWidth();
    for (const KeyGuideEntry& entry : content_.navigationKeys) {
        column->addWidget(new KeyGuideColumnRow(entry, look, services_, columnWidth, body_), 0,
                          Qt::AlignRight);
    }
    // Takes up the spare height below the last key, keeping the rows packed at the top.
    column->addStretch(1);
    keys->addLayout(column);
    stack->addLayout(keys);

    // The note is added under the keys, which are still drawn.
    if (showsNoKeysNote()) {
        QLabel* note = keyGuideText(qTranslated("Nenhuma tecla configurada neste perfil"),
                                    Theme::Typography::caption, &Palette::textSecondary, body_);
        // Replaces the name keyGuideText() gave, which keeps the note out of headerTexts().
        note->setObjectName(QStringLiteral("keyGuideNote"));
        stack->addWidget(note);
    }
    updateGeometry();
}

// The search is recursive, so it also reaches the two labels nested in the knob's own widget.
QStringList KeyGuideView::headerTexts() const {
    QStringList texts;
    for (const QLabel* label : findChildren<QLabel*>(QStringLiteral("keyGuideText"))) {
        texts << label->text();
    }
    return texts;
}

// A single titled key widens the whole column to 206; with no title, or no navigation key at all,
// it is 62.
double KeyGuideView::navigationColumnWidth() const {
    const bool titled = std::ranges::any_of(
        content_.navigationKeys, [](const KeyGuideEntry& entry) { return entry.title.has_value(); });
    return titled ? KeyGuideColumnRow::titledWidth : KeyGuideColumnRow::keycapWidth;
}

bool KeyGuideView::showsNoKeysNote() const {
    return !content_.hasAssignedKey();
}

} // namespace kestrune

#include "moc_KeyGuideView.cpp"
