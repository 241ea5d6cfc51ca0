/*
 * Gathers the emoji by scanning a code point range once and shows them in a scrolling grid that
 * reports the one picked. The view fills a lazy list model from that shared list, so a grid row
 * number is also an index into it, for drawing and for picking alike. A click or an activation
 * turns its row back into a UTF-8 string and hands it to the callback given at construction.
 */
#include "VeskUI/Profiles/Views/EmojiPalette.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/Overlays.hpp"

#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr char32_t emojiPaletteFirst = 0x2000;
constexpr char32_t emojiPaletteLast = 0x1FAFF;
constexpr char32_t regionalIndicatorFirst = 0x1F1E6;
constexpr char32_t regionalIndicatorLast = 0x1F1FF;
constexpr int emojiPaletteCell = 34;
constexpr int emojiPaletteColumns = 9;
constexpr int emojiPaletteRows = 7;
constexpr int emojiPaletteGlyph = 22;
constexpr int emojiPalettePadding = 8;

} // namespace

// The scan runs on the first call and takes in both ends of the range; later calls return the same
// vector. Being static, it outlasts the views that keep a reference to it.
const std::vector<std::string>& EmojiPalette::characters() {
    static const std::vector<std::string> characters = [] {
        std::vector<std::string> found;
        for (char32_t scalar = emojiPaletteFirst; scalar <= emojiPaletteLast; ++scalar) {
            const bool isFlagHalf = scalar >= regionalIndicatorFirst && scalar <= regionalIndicatorLast;
            if (text::isEmojiPresentation(scalar) && !text::isEmojiModifier(scalar) && !isFlagHalf) {
                found.push_back(text::utf8(scalar));
            }
        }
        return found;
    }();
    return characters;
}

EmojiPaletteView::EmojiPaletteView(std::function<void(const std::string&)> onPick, QWidget* parent)
    : QWidget(parent)
    , grid_(new LazyList(this)) {
    const std::vector<std::string>& characters = EmojiPalette::characters();
    // The lambda's reference reaches the static vector, not a local copy, so it stays good after
    // the constructor returns. The last count is 9 * 7 * 2 = 126, twice the 63 cells in sight at
    // once.
    auto* model = new LazyRowsModel(
        static_cast<int>(characters.size()),
        [&characters](int row, int role) -> QVariant {
            if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
                return qText(characters[static_cast<std::size_t>(row)]);
            }
            if (role == Qt::TextAlignmentRole) {
                return int(Qt::AlignCenter);
            }
            return {};
        },
        emojiPaletteColumns * emojiPaletteRows * 2, grid_);
    grid_->setModel(model);
    grid_->setViewMode(QListView::IconMode);
    // Icon mode lets items be dragged about by default; Static holds them in their cells.
    grid_->setMovement(QListView::Static);
    grid_->setResizeMode(QListView::Adjust);
    grid_->setGridSize(QSize(emojiPaletteCell, emojiPaletteCell));
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    QFont glyphs(QStringLiteral("Noto Color Emoji"));
    glyphs.setPixelSize(emojiPaletteGlyph);
    grid_->setFont(glyphs);
    grid_->setAccessibleName(qTranslated("Escolher emoji"));
    // Nine columns of 34 make 306, and the scroll bar's width is added so that it doesn't push out
    // the ninth column; seven rows make 238.
    grid_->setFixedSize(emojiPaletteCell * emojiPaletteColumns +
                            grid_->verticalScrollBar()->sizeHint().width(),
                        emojiPaletteCell * emojiPaletteRows);
    const auto pick = [&characters, onPick = std::move(onPick)](const QModelIndex& index) {
        if (index.isValid()) {
            onPick(characters[static_cast<std::size_t>(index.row())]);
        }
    };
    connect(grid_, &QListView::clicked, this, pick);
    connect(grid_, &QListView::activated, this, pick);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(emojiPalettePadding, emojiPalettePadding, emojiPalettePadding,
                               emojiPalettePadding);
    layout->addWidget(grid_);
}

void EmojiPaletteView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(rect(), Theme::Radius::card), colorOf(Palette::surfaceHigh()));
}

} // namespace kestrune

#include "moc_EmojiPalette.cpp"
