/*
 * Shows the functions KnobFunctionPicking finds as clickable rows under a search field, and opens
 * that list in a popup. A change of the search text rebuilds the whole result area: the old
 * widgets are deleted and either headed rows or an empty-state sentence take their place. A click
 * on a row and the search field's own callback, which takes the first match, both end in the one
 * pick function given at construction. The popover holds at most one popup at a time and drops its
 * pointers when that popup reports closing.
 */
#include "VeskUI/Knob/Views/KnobFunctionPicker.hpp"

#include "VeskRules/Knob/KnobFunctionGroup.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Overlays.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"
#include "VeskUI/Design/Views/SearchField.hpp"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace kestrune {

namespace {

constexpr int pickerWidth = 320, pickerHeight = 440;
constexpr int pickerPadding = 12;
constexpr double functionTileSize = 24;
constexpr double functionRowRadius = 8;
constexpr double checkSize = 12;
constexpr double emptySymbolSize = 26;
constexpr double headerKerning = 0.4;
constexpr double headerSymbolGap = 4;
constexpr int headerSidePadding = 8, headerBottomPadding = 4;

// A section's symbol and upper-case title, read out as a heading.
class KnobSectionHeader final : public QWidget {
public:
    KnobSectionHeader(std::string symbolName, QString title, QWidget* parent)
        : QWidget(parent)
        , symbolName_(std::move(symbolName))
        , title_(std::move(title)) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        markAsHeading(this, title_);
        connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    }

    // Has to add up the pieces paintEvent draws: side padding, symbol, gap and text, with the
    // padding again on the right. Both use headerFont(), so the kerning is measured too.
    QSize sizeHint() const override {
        const QFont font = headerFont();
        const double width = 2 * headerSidePadding + Theme::Typography::footnote.size + headerSymbolGap +
                             QFontMetricsF(font).horizontalAdvance(title_);
        return QSizeF(std::ceil(width), std::ceil(QFontMetricsF(font).height()) + headerBottomPadding)
            .toSize();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor tone = colorOf(Palette::textSecondary());
        const double symbol = Theme::Typography::footnote.size;
        // The bottom padding is part of the widget's height, so it comes off again to centre
        // symbol and text on the line above it. A text height of 15 gives a header of 19 and a
        // line of 15.
        const double lineHeight = height() - headerBottomPadding;
        drawSymbol(painter, QRectF(headerSidePadding, (lineHeight - symbol) / 2, symbol, symbol), symbolName_,
                   symbol, tone);
        painter.setFont(headerFont());
        painter.setPen(tone);
        painter.drawText(QRectF(headerSidePadding + symbol + headerSymbolGap, 0, width(), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, title_);
    }

private:
    QFont headerFont() const {
        QFont font = fontOf(Theme::Typography::footnote.weighted(Theme::FontWeight::semibold), this);
        font.setLetterSpacing(QFont::AbsoluteSpacing, headerKerning);
        return font;
    }

    std::string symbolName_;
    QString title_;
};

QString sectionTitle(const KnobPickerSection& section) {
    return qText(section.group ? title(*section.group) : L10n::tr(knobCustomSection)).toUpper();
}

std::string_view sectionSymbol(const KnobPickerSection& section) {
    return section.group ? symbolName(*section.group) : "keyboard";
}

} // namespace

KnobFunctionRow::KnobFunctionRow(KnobFunction function, bool isSelected, QWidget* parent)
    : ControlButton(parent)
    , function_(std::move(function)) {
    // Checkable just to carry the selected state: nextCheckState() is overridden to do nothing, so
    // a click reports the function without toggling the mark.
    setCheckable(true);
    setChecked(isSelected);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const QString title = qText(function_.title());
    setAccessibleName(title);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 3, 4, 3);
    row->setSpacing(10);
    tile_ = new PanelIconTile(std::string(function_.symbolName()), isSelected, functionTileSize, this);
    row->addWidget(tile_);
    row->addWidget(themedLabel(title, Theme::Typography::body, &Palette::textPrimary, this));
    row->addStretch(1);
    if (isSelected) {
        row->addWidget(new SymbolMark("checkmark", checkSize, &Palette::accentBright, this));
    }
    if (const std::optional<std::string> text = hint(function_)) {
        // With the row's spacing of 10 this adds -6, pulling the info button in to a gap of 4.
        row->addSpacing(4 - row->spacing());
        row->addWidget(new InfoButton(qText(*text), this));
    }
}

void KnobFunctionRow::paintEvent(QPaintEvent*) {
    const ControlState state = controlState();
    // A plain row paints no background; when a row is both checked and hovered, the checked tint
    // wins.
    if (!isChecked() && !state.isHovered) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(rect(), functionRowRadius),
                     isChecked() ? colorOf(Palette::accent(), 0.2) : colorOf(Palette::fillHover()));
}

KnobFunctionPicker::KnobFunctionPicker(std::optional<KnobRotation> rotation,
                                       std::optional<KnobFunction> current, Pick onPick, QWidget* parent)
    : QWidget(parent)
    , rotation_(std::move(rotation))
    , current_(std::move(current))
    , onPick_(std::move(onPick)) {
    setFixedSize(pickerWidth, pickerHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(pickerPadding, pickerPadding, pickerPadding, pickerPadding);
    column->setSpacing(10);
    search_ = new SearchField(qTranslated("Buscar modo"), [this] { pickFirst(); }, this);
    column->addWidget(search_);
    content_ = new QVBoxLayout;
    content_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(content_, 1);
    connect(search_, &SearchField::textChanged, this, [this] { showResult(); });
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    showResult();
}

// Searches the pairs recorded while the rows were built. A row whose function has no hint was not
// recorded and gives null.
InfoButton* KnobFunctionPicker::hintButton(const KnobFunctionRow* row) const {
    const auto found = std::ranges::find(hints_, row, &std::pair<const KnobFunctionRow*, InfoButton*>::first);
    return found == hints_.end() ? nullptr : found->second;
}

// Also does the first fill from the constructor, when result_ is still null and deleting it does
// nothing. content_ and search_ must exist by then.
void KnobFunctionPicker::showResult() {
    const std::string query = search_->editor()->text().toStdString();
    sections_ = KnobFunctionPicking::sections(query, rotation_);
    // rows_ and hints_ hold bare pointers to widgets inside result_, so they are emptied before it
    // is deleted along with its children.
    rows_.clear();
    hints_.clear();
    headers_.clear();
    emptyText_.clear();
    delete result_;

    if (sections_.empty()) {
        result_ = new QWidget(this);
        auto* empty = new QVBoxLayout(result_);
        empty->setSpacing(8);
        empty->addStretch(1);
        empty->addWidget(new SymbolMark("magnifyingglass", emptySymbolSize, &Palette::textTertiary, result_),
                         0, Qt::AlignHCenter);
        // Sections can be empty without a query, as when the rotation is already full; the
        // sentence then leaves the search out. Otherwise it quotes the query as typed, for example
        // “xyzxyz”.
        emptyText_ = query.empty() ? qTranslated("Nada por aqui") : qText(L10n::tr("Nada com “%@”", query));
        QLabel* sentence = themedLabel(emptyText_, Theme::Typography::body, &Palette::textSecondary, result_);
        sentence->setAlignment(Qt::AlignHCenter);
        sentence->setWordWrap(true);
        empty->addWidget(sentence);
        empty->addStretch(1);
    } else {
        auto* list = new QWidget;
        auto* blocks = new QVBoxLayout(list);
        blocks->setContentsMargins(0, 0, 0, 0);
        blocks->setSpacing(12);
        for (const KnobPickerSection& section : sections_) {
            auto* block = new QVBoxLayout;
            block->setSpacing(1);
            headers_.push_back(sectionTitle(section));
            block->addWidget(
                new KnobSectionHeader(std::string(sectionSymbol(section)), headers_.back(), list));
            for (const KnobFunction& function : section.functions) {
                // Compares kinds and not whole functions, so the current function's row is marked
                // even where the two are not equal.
                const bool isSelected = current_ && isSameKind(*current_, function);
                auto* row = new KnobFunctionRow(function, isSelected, list);
                // Copies the function: the loop variable refers into sections_, which the next
                // search replaces.
                connect(row, &QAbstractButton::clicked, this, [this, function] { onPick_(function); });
                rows_.push_back(row);
                if (auto* info = row->findChild<InfoButton*>()) {
                    hints_.emplace_back(row, info);
                }
                block->addWidget(row);
            }
            blocks->addLayout(block);
        }
        blocks->addStretch(1);
        result_ = quietScrollArea(list, this);
    }
    content_->addWidget(result_);
}

// Searches again with the text as it stands instead of reading sections_. Without a match nothing
// is picked; otherwise the first function of the first section is reported just as a click on its
// row would.
void KnobFunctionPicker::pickFirst() {
    const auto sections = KnobFunctionPicking::sections(search_->editor()->text().toStdString(), rotation_);
    if (!sections.empty()) {
        onPick_(sections.front().functions.front());
    }
}

void KnobFunctionPicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(rect(), Theme::Radius::card), colorOf(Palette::surfaceHigh()));
}

// The popover is no QObject and does not parent its popup, so an open one is deleted here. popup_
// is a QPointer and reads null if the popup has already been destroyed.
KnobPickerPopover::~KnobPickerPopover() {
    // Its popup would otherwise report closing to a popover that is gone.
    if (popup_) {
        popup_->disconnect();
        delete popup_.data();
    }
}

void KnobPickerPopover::open(QWidget* anchor, std::optional<KnobRotation> rotation,
                             std::optional<KnobFunction> current, KnobFunctionPicker::Pick onPick) {
    if (popup_) {
        return;
    }
    auto* popup = new AnchoredPopup(anchor);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    picker_ = new KnobFunctionPicker(std::move(rotation), std::move(current), std::move(onPick), popup);
    layout->addWidget(picker_);
    popup_ = popup;
    // The popup is the connection's context, so the handler goes when it does. Both pointers are
    // cleared at once, which lets open() work again right away, while the popup waits for
    // deleteLater() because it is still emitting this signal.
    QObject::connect(popup, &AnchoredPopup::closed, popup, [this, popup] {
        popup_ = nullptr;
        picker_ = nullptr;
        popup->deleteLater();
    });
    popup->showAtAnchor();
    picker_->searchField()->editor()->setFocus();
}

// Hides the popup and no more. Clearing the pointers and freeing it belong to the closed handler
// set in open(), so a pick callback that calls this does not destroy the picker it is running in.
void KnobPickerPopover::close() {
    if (popup_) {
        popup_->hide();
    }
}

} // namespace kestrune

#include "moc_KnobFunctionPicker.cpp"
