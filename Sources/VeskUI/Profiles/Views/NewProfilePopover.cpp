/*
 * Lays out three painted button rows and passes their clicks to callbacks supplied by the owner.
 * The named and preset rows are set up once, while refresh() reworks the front app's row when the
 * store's configuration or front app changes. A row keeps its title in the button's own text and
 * its note beside it, and paints both by hand with the symbols. The callbacks are called
 * unchecked, so the owner has to set the three of them, and the store has to outlive the popover.
 */
#include "VeskUI/Profiles/Views/NewProfilePopover.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Profiles/ProfileBarPresentation.hpp"
#include "VeskUI/Profiles/ProfilesStore.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace kestrune {

namespace {

constexpr int kindRowsSpacing = 4;
constexpr int kindRowsPadding = 12;
constexpr double kindRowPadding = 8;
constexpr double kindRowSpacing = 12;
constexpr double kindDiscSize = 34;
constexpr double kindSymbolSize = 16;
constexpr double kindInfoSize = 13;
constexpr double kindMinimumGap = 8;
constexpr double kindRowRadius = 8;
constexpr double kindDimmedOpacity = 0.45;

QFont kindTitleFont(const QWidget* widget) {
    return fontOf(Theme::Typography::body.weighted(Theme::FontWeight::medium), widget);
}

} // namespace

NewProfileKindRow::NewProfileKindRow(std::string symbolName, QString title, QWidget* parent)
    : ControlButton(parent)
    , symbolName_(std::move(symbolName)) {
    setText(title);
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The accessible name is rebuilt from the title rather than added to, so repeated calls don't pile
// up notes: title A with note B is read as "A, B", and a call without a note brings back plain A.
// The parameter has been moved from by then, hence the reads of note_.
void NewProfileKindRow::setNoteAndInfo(std::optional<QString> note, const QString& info) {
    note_ = std::move(note);
    setToolTip(plainToolTip(info));
    setAccessibleDescription(info);
    setAccessibleName(note_ ? text() + QStringLiteral(", ") + *note_ : text());
    update();
}

// This gives 410 - 24 = 386 wide, what the popover's margins leave, by 34 + 16 = 50 high.
QSize NewProfileKindRow::sizeHint() const {
    return {NewProfilePopover::paddedWidth - 2 * kindRowsPadding,
            static_cast<int>(kindDiscSize + kindRowPadding * 2)};
}

void NewProfileKindRow::paintEvent(QPaintEvent*) {
    const ControlState state = controlState();
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setOpacity(state.isEnabled ? 1 : kindDimmedOpacity);
    const QPainterPath plate = roundedPath(rect(), kindRowRadius);
    if (state.isHovered && state.isEnabled) {
        painter.fillPath(plate, colorOf(Palette::fillHover()));
    }
    const QRectF disc(kindRowPadding, (height() - kindDiscSize) / 2, kindDiscSize, kindDiscSize);
    QPainterPath circle;
    circle.addEllipse(disc);
    painter.fillPath(circle, colorOf(Palette::fillHover()));
    drawSymbol(painter, disc, symbolName_, kindSymbolSize, colorOf(Palette::accentBright()));

    const QRectF info(width() - kindRowPadding - kindInfoSize, 0, kindInfoSize, height());
    drawSymbol(painter, info, "info.circle", kindInfoSize, colorOf(Palette::textSecondary()));
    const double titleX = disc.right() + kindRowSpacing;
    const QFont titleFont = kindTitleFont(this);
    const double titleWidth = QFontMetricsF(titleFont).horizontalAdvance(text());
    // The title keeps its width first; the note takes what is left and is cut.
    double noteRight = info.left() - kindRowSpacing;
    if (note_) {
        const QFont noteFont = fontOf(Theme::Typography::caption, this);
        // In a row 386 wide the info symbol starts at 365, so the note ends at 353; the title
        // starts at 54, and if it takes 160 the note has 353 - (54 + 160 + 8) = 131 left.
        const double room = noteRight - (titleX + titleWidth + kindMinimumGap);
        const QString shown = elidedAtWord(*note_, noteFont, std::max(0.0, room));
        painter.setFont(noteFont);
        painter.setPen(colorOf(Palette::textSecondary()));
        painter.drawText(QRectF(noteRight - room, 0, room, height()),
                         Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        noteRight -= room;
    }
    painter.setFont(titleFont);
    painter.setPen(colorOf(Palette::textPrimary()));
    painter.drawText(QRectF(titleX, 0, std::ceil(titleWidth) + 1, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

NewProfilePopover::NewProfilePopover(ProfilesStore& store, Actions actions, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , actions_(std::move(actions)) {
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(kindRowsPadding, kindRowsPadding, kindRowsPadding, kindRowsPadding);
    rows->setSpacing(kindRowsSpacing);
    named_ = new NewProfileKindRow("tag", qTranslated("Novo perfil"), this);
    named_->setNoteAndInfo(std::nullopt,
                           qTranslated("Como Trabalho ou Edição de fotos, para os apps que você escolher."));
    connect(named_, &QAbstractButton::clicked, this, [this] { actions_.onNamedProfile(); });
    frontmost_ = new NewProfileKindRow("macwindow", qTranslated("Pelo app em primeiro plano"), this);
    connect(frontmost_, &QAbstractButton::clicked, this, [this] {
        // The app in front when the click lands, which may have changed since the row was drawn.
        if (const std::optional<AppReference> app = store_.frontmostApp().value()) {
            // app is a local copy, so the reference holds through the call even if the store's
            // value changes meanwhile. With no app in front the click does nothing.
            actions_.onFrontmostApp(*app);
        }
    });
    preset_ = new NewProfileKindRow("square.grid.2x2", qTranslated("De um preset"), this);
    preset_->setNoteAndInfo(std::nullopt, qTranslated("Escolha um perfil pronto na biblioteca de presets."));
    connect(preset_, &QAbstractButton::clicked, this, [this] { actions_.onPreset(); });
    for (NewProfileKindRow* row : {named_, frontmost_, preset_}) {
        rows->addWidget(row);
    }
    setFixedWidth(paddedWidth);
    // The rows have to exist by now, since refresh() writes to frontmost_.
    refresh();
    subscriptions_.push_back(store_.configuration().observe([this](const auto&) { refresh(); }));
    subscriptions_.push_back(store_.frontmostApp().observe([this](const auto&) { refresh(); }));
}

void NewProfilePopover::refresh() {
    const FrontmostAppChoice choice =
        FrontmostAppChoice::of(store_.configuration().value(), store_.frontmostApp().value());
    frontmost_->setNoteAndInfo(choice.note ? std::optional(qText(*choice.note)) : std::nullopt,
                               qText(choice.info));
    // A disabled row takes no clicks, and paints dimmed and without the hover plate.
    frontmost_->setEnabled(choice.isEnabled);
}

} // namespace kestrune
