/*
 * Shows what a held import contains and asks whether to go ahead. The sheet stacks its sections
 * from the pending import's review, leaving out those with nothing to say, and ends with the two
 * buttons. The risky lines go into a scrolling list that makes a widget for a line when its size
 * or its display first needs it, and keeps that widget for later requests. The sheet installs
 * nothing itself: the answer leaves through the callbacks it was given.
 */
#include "VeskUI/Settings/ImportReviewSheet.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/AppServices.hpp"
#include "VeskUI/AppStore.hpp"
#include "VeskUI/Design/Cards.hpp"
#include "VeskUI/Design/Indicators.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Surfaces.hpp"
#include "VeskUI/Settings/ImportReviewStrings.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrune {

namespace {

// The padding also counts in the width given to the list of lines, so changing it changes how
// their text wraps.
constexpr int importReviewPadding = 24;
constexpr int importReviewSpacing = 16;
constexpr int importReviewGroupSpacing = 8;
constexpr int importReviewLineSpacing = 12;
constexpr int importReviewSymbolGap = 6;

// A symbol before a text, both in one colour; the text is what is read out.
QLabel* importReviewSymbolLine(QBoxLayout* into, std::string symbolName, const QString& text,
                               const Theme::TextStyle& style, ToneSource tone, bool wraps) {
    auto* row = new QHBoxLayout;
    row->setSpacing(importReviewSymbolGap);
    // Aligned to the top so that the symbol stays beside the first line when the text wraps.
    row->addWidget(new SymbolMark(std::move(symbolName), style.size, tone), 0, Qt::AlignTop);
    QLabel* label = wraps ? themedLabel(text, style, tone) : oneLineLabel(text, style, tone);
    label->setWordWrap(wraps);
    row->addWidget(label, 1);
    into->addLayout(row);
    return label;
}

// An app the configuration names, as installed here or as the file calls it.
QWidget* importReviewChip(const PresetTargetApp& app, const std::optional<IconImage>&) {
    auto* chip = new QWidget;
    // The fixed policy keeps the chip at the size of its contents instead of stretching with the
    // sheet.
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(importReviewSymbolGap);
    // A dashed symbol marks an app that could not be verified.
    row->addWidget(new SymbolMark(app.isVerified() ? "app" : "app.dashed", 13, Palette::textSecondary));
    row->addWidget(themedLabel(qText(app.shownName()), Theme::Typography::caption, Palette::textPrimary));
    // When the names disagree, the file's own is added in quotes and in the warning colour, so
    // both can be compared.
    if (app.nameDiffers()) {
        row->addWidget(themedLabel(QStringLiteral("“%1”").arg(qText(app.declaredName)),
                                   Theme::Typography::caption, Palette::warning));
    }
    // The whole chip is described by one sentence, which also covers what the symbol and the
    // colour tell the eye.
    chip->setAccessibleName(qText(app.openSentence()));
    return chip;
}

// One risky line: where it lives and what it really does.
QWidget* importReviewRiskLine(const QString& placeLabel, const ReviewedRisk& reviewed) {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(importReviewLineSpacing);
    row->addWidget(new SymbolMark("exclamationmark.triangle", 15, Palette::warning), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(themedLabel(placeLabel, Theme::Typography::footnote, Palette::textTertiary));
    // The action may run over several lines, which makes the row's height depend on its width.
    QLabel* action = themedLabel(qText(reviewed.realAction), Theme::Typography::body, Palette::textPrimary);
    action->setWordWrap(true);
    column->addWidget(action);
    row->addLayout(column, 1);
    return line;
}

} // namespace

// The list fills lines_ and rows_ before creating the model, because the model's size callback
// goes through madeRow, which reads both. rows_ starts with one null per line and is filled as
// widgets are made.
ImportReviewLineList::ImportReviewLineList(std::vector<ConfigurationReviewLine> lines, int width,
                                           QWidget* parent)
    : LazyList(parent)
    , lines_(std::move(lines))
    , rows_(lines_.size(), nullptr) {
    // The lines differ in height: each row is as tall as its line.
    setUniformItemSizes(false);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always there keeps the viewport's width steady. If it came and went, the texts
    // would wrap differently and the row heights would change with it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With no background of their own, the viewport and the list let the sheet's colour show
    // through.
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    rowWidth_ = width - verticalScrollBar()->sizeHint().width();
    model_ = new LazyRowsModel(
        static_cast<int>(lines_.size()),
        [this](int line, int role) -> QVariant {
            // The widgets placed over the rows do the drawing, so the model answers nothing but
            // the size.
            if (role != Qt::SizeHintRole) {
                return {};
            }
            // Measuring a row makes its widget, so the height comes from the very widget that will
            // be shown.
            QWidget* shown = madeRow(line);
            const int width = viewport()->width();
            // Wrapped text needs the height for the actual width; the plain size hint assumes a
            // width of its own.
            return QSize(width, shown->hasHeightForWidth() ? shown->heightForWidth(width)
                                                           : shown->sizeHint().height());
        },
        64, this);
    // Covers rows the model adds after construction; the loop below covers those it already has.
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int from, int to) {
        for (int line = from; line <= to; ++line) {
            setIndexWidget(model_->index(line), madeRow(line));
        }
    });
    setModel(model_);
    // Must come after setModel, since a view takes index widgets just for indexes of its current
    // model.
    for (int line = 0; line < model_->rowCount(); ++line) {
        setIndexWidget(model_->index(line), madeRow(line));
    }
}

// Returns the line's widget, making it on the first request. The size callback and setIndexWidget
// both come here, so they share one widget per line. The line must be within lines_, as it is not
// checked here.
QWidget* ImportReviewLineList::madeRow(int line) const {
    // A reference into rows_, so that assigning to it below stores the new widget for later calls.
    QWidget*& made = rows_[static_cast<std::size_t>(line)];
    if (made == nullptr) {
        const ConfigurationReviewLine& shown = lines_[static_cast<std::size_t>(line)];
        QWidget* risk =
            importReviewRiskLine(qText(ImportReviewStrings::placeLabel(shown.place)), shown.reviewed);
        // The gap to the next line belongs to the row above it.
        made = new QWidget;
        auto* spaced = new QVBoxLayout(made);
        // With three lines, the first two rows end in a gap of 12 and the last in none, so the
        // list has no empty strip at its bottom.
        spaced->setContentsMargins(
            0, 0, 0, static_cast<std::size_t>(line) + 1 < lines_.size() ? importReviewLineSpacing : 0);
        spaced->addWidget(risk);
    }
    return made;
}

std::size_t ImportReviewLineList::builtRowCount() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(rows_, [](QWidget* row) { return row != nullptr; }));
}

// Null means either that the line is out of range or that its widget has not been made yet.
QWidget* ImportReviewLineList::row(std::size_t line) const {
    return line < rows_.size() ? rows_[line] : nullptr;
}

// Adds up row heights until they reach the maximum, then stops, which avoids making widgets for
// rows further down. With rows of 60 and a maximum of 150, it would stop after the third at 180
// and answer 150. A short list gets just the height of its rows.
QSize ImportReviewLineList::sizeHint() const {
    int height = 0;
    for (int line = 0; line < model_->rowCount() && height < maximumHeight; ++line) {
        height += sizeHintForRow(line);
    }
    return {LazyList::sizeHint().width(), std::min(height, maximumHeight) + 2 * frameWidth()};
}

ImportReviewSheet::ImportReviewSheet(AppStore& store, const PendingConfigurationImport& pending,
                                     std::function<void()> onConfirm, std::function<void()> onCancel,
                                     QWidget* parent)
    : QWidget(parent)
    , cancel_(new PillButton(qTranslated("Cancelar"), false))
    , confirm_(new PillButton(qTranslated("Importar mesmo assim"), true)) {
    setFixedWidth(sheetWidth);
    // The background colour is read on each paint, so a repaint is enough to bring in a new theme.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    const ConfigurationReview& review = pending.review;
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(importReviewPadding, importReviewPadding, importReviewPadding,
                              importReviewPadding);
    stack->setSpacing(importReviewSpacing);
    stack->addWidget(themedLabel(qTranslated("Revisar antes de importar"), Theme::Typography::title,
                                 Palette::textPrimary));
    fileName_ = importReviewSymbolLine(stack, "doc", qText(pending.fileName), Theme::Typography::body,
                                       Palette::textSecondary, false);
    // A review may name no apps; the section is then left out, so that no doubled spacing shows in
    // its place.
    if (!review.apps.empty()) {
        auto* apps = new QWidget;
        auto* flow = new FlowLayout(importReviewGroupSpacing, importReviewGroupSpacing, false, apps);
        for (const PresetTargetApp& app : review.apps) {
            QWidget* chip = importReviewChip(app, store.services().iconForBundleID(app.bundleID));
            flow->addWidget(chip);
            chips_.push_back(chip);
        }
        stack->addWidget(apps);
    }
    if (review.typesIntoTerminal) {
        terminalWarning_ = importReviewSymbolLine(
            stack, "terminal", qTranslated("Digita num terminal: o texto roda como comando"),
            Theme::Typography::caption, Palette::warning, true);
    }
    // Can be the sole warning on the sheet, because an import is also held when this is all there
    // is to tell.
    if (pending.keepsServerDictationOff) {
        serverDictation_ = importReviewSymbolLine(
            stack, "mic", qTranslated(PendingConfigurationImport::serverDictationKeptOff),
            Theme::Typography::caption, Palette::warning, true);
    }
    if (!review.lines.empty()) {
        auto* group = new QVBoxLayout;
        group->setSpacing(importReviewGroupSpacing);
        countLine_ = importReviewSymbolLine(group, "exclamationmark.triangle",
                                            qText(ImportReviewStrings::countLine(review.lines.size())),
                                            Theme::Typography::caption, Palette::warning, true);
        // The width is what remains between the left and right paddings: the sheet's width less
        // 48.
        lines_ = new ImportReviewLineList(review.lines, sheetWidth - 2 * importReviewPadding);
        group->addWidget(lines_);
        stack->addLayout(group);
    }
    QLabel* reminder =
        themedLabel(qTranslated("Importar troca a configuração atual; uma cópia fica guardada."),
                    Theme::Typography::caption, Palette::textTertiary);
    reminder->setWordWrap(true);
    stack->addWidget(reminder);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(importReviewGroupSpacing);
    buttons->addStretch(1);
    confirm_->setTint(Palette::warning());
    buttons->addWidget(cancel_);
    buttons->addWidget(confirm_);
    stack->addLayout(buttons);

    // Copies onCancel, since the Escape shortcut below needs it as well. That later capture moves
    // it, so this connection has to come first; moved here instead, Escape would call an empty
    // function.
    connect(cancel_, &QAbstractButton::clicked, this, [onCancel] { onCancel(); });
    connect(confirm_, &QAbstractButton::clicked, this, [onConfirm = std::move(onConfirm)] { onConfirm(); });
    // Escape answers as "Cancelar" does; nothing answers Return.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape works while the focus is on the sheet or on something inside it, and leaves the key
    // alone elsewhere in the window.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [onCancel = std::move(onCancel)] { onCancel(); });
}

void ImportReviewSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Covers the whole sheet, giving the transparent list its backdrop.
    painter.fillRect(rect(), colorOf(Palette::base()));
}

} // namespace kestrune
