/*
 * Builds the sheet that lists what an imported configuration would do and asks for a yes or no.
 * The sheet turns the pending import into stacked sections, leaving out those with nothing to say,
 * and reports the answer through two callbacks. Its line list creates row widgets on demand and
 * caches them, because the same widget serves first to measure a row and then to show it. The
 * fixed sheet width makes this possible: row heights can be worked out before anything is laid
 * out.
 */
#include "VeskUI/Settings/Views/ImportReviewSheet.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/AppTheme.hpp"
#include "VeskUI/Design/Views/FlowLayout.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Presets/Views/PresetRiskViews.hpp"
#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Settings/ImportReviewText.hpp"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrune {

namespace {

constexpr int importReviewPadding = 24;
constexpr int importReviewSpacing = 16;
constexpr int importReviewGroupSpacing = 8;
constexpr int importReviewLineSpacing = 12;
constexpr int importReviewSymbolGap = 6;

// The file's name after its symbol, on one line.
QLabel* importReviewFileLine(QBoxLayout* into, const QString& name) {
    const Theme::TextStyle& style = Theme::Typography::body;
    auto* row = new QHBoxLayout;
    row->setSpacing(importReviewSymbolGap);
    row->addWidget(new SymbolMark("doc", style.size, &Palette::textSecondary), 0, Qt::AlignVCenter);
    QLabel* label = oneLineLabel(name, style, &Palette::textSecondary);
    row->addWidget(label, 1);
    into->addLayout(row);
    return label;
}

// A warning that takes the lines its text needs.
QLabel* importReviewWarning(QBoxLayout* into, std::string symbolName, const QString& text) {
    auto* warning =
        new PresetSymbolLabel(std::move(symbolName), text, Theme::Typography::caption, &Palette::warning);
    warning->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    into->addWidget(warning);
    // Returns the text label inside the warning, not the widget that was added to the layout.
    return warning->label();
}

} // namespace

// rows_ gets one empty slot per line and takes its size from lines_, so lines_ has to be declared
// first in the class.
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
    // The bar is always shown so that its width can be subtracted for good below. A bar that came
    // and went would change the row width, and wrapped lines would no longer fit the heights
    // measured for them.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // As tall as its lines up to its cap where the sheet has the room, shorter where it has not.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    rowWidth_ = width - verticalScrollBar()->sizeHint().width();
    model_ = new LazyRowsModel(
        static_cast<int>(lines_.size()),
        [this](int line, int role) -> QVariant {
            // The rows are drawn by their index widgets, so the model answers nothing but the
            // size.
            if (role != Qt::SizeHintRole) {
                return {};
            }
            // The width the rows will have, known before the list is laid out: its own height
            // is asked for first.
            QWidget* shown = madeRow(line);
            return QSize(rowWidth_, shown->hasHeightForWidth() ? shown->heightForWidth(rowWidth_)
                                                               : shown->sizeHint().height());
        },
        64, this);
    // Rows that join the model later get their widgets here; those it already holds are covered by
    // the loop after setModel.
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int from, int to) {
        for (int line = from; line <= to; ++line) {
            setIndexWidget(model_->index(line), madeRow(line));
        }
    });
    setModel(model_);
    for (int line = 0; line < model_->rowCount(); ++line) {
        setIndexWidget(model_->index(line), madeRow(line));
    }
}

// Returns the line's widget, creating it on the first request, which may come from measuring as
// well as from showing. It starts without a parent; setIndexWidget passes it to the view. The
// index must be below lines_.size(), as it is not checked.
QWidget* ImportReviewLineList::madeRow(int line) const {
    QWidget*& made = rows_[static_cast<std::size_t>(line)];
    if (made == nullptr) {
        const ConfigurationReviewLine& shown = lines_[static_cast<std::size_t>(line)];
        auto* risk = new RiskLineView(qText(ImportReviewText::placeLabel(shown.place)), shown.reviewed);
        // The gap to the next line belongs to the row above it.
        made = new QWidget;
        auto* spaced = new QVBoxLayout(made);
        // Of three lines, the first two get 12 below them and the last gets 0. The test uses the
        // full number of lines, not the rows the model has so far, so the last row of a partial
        // load keeps its gap.
        spaced->setContentsMargins(
            0, 0, 0, static_cast<std::size_t>(line) + 1 < lines_.size() ? importReviewLineSpacing : 0);
        spaced->addWidget(risk);
    }
    return made;
}

// Counts rows that were merely measured as well as those already placed in the view.
std::size_t ImportReviewLineList::builtRowCount() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(rows_, [](QWidget* row) { return row != nullptr; }));
}

// Null means either that the line does not exist or that its row has not been made yet.
QWidget* ImportReviewLineList::row(std::size_t line) const {
    return line < rows_.size() ? rows_[line] : nullptr;
}

QSize ImportReviewLineList::sizeHint() const {
    int height = 0;
    // Stops as soon as the cap is reached, so long lists do not build every row just to be
    // measured. With a cap of 100 and rows of 40, the third row brings the sum to 120, the loop
    // ends and the result is cut to 100.
    for (int line = 0; line < model_->rowCount() && height < maximumHeight; ++line) {
        // The rows' own heights at their width: the view's row hint would also count each row
        // widget's unwrapped size.
        height += model_->index(line).data(Qt::SizeHintRole).toSize().height();
    }
    return {LazyList::sizeHint().width(), std::min(height, maximumHeight) + 2 * frameWidth()};
}

QSize ImportReviewLineList::minimumSizeHint() const {
    const QSize hint = sizeHint();
    // A short list may be lower than minimumHeight: with a hint of 30 and a minimum of 80, the
    // result is 30, so the minimum never exceeds the hint.
    return {LazyList::minimumSizeHint().width(), std::min(hint.height(), minimumHeight)};
}

// Both callbacks must hold a function, since calling an empty std::function throws. The label and
// list members are assigned only in the branches that build their sections.
ImportReviewSheet::ImportReviewSheet(AppServices& services, const PendingConfigurationImport& pending,
                                     std::function<void()> onConfirm, std::function<void()> onCancel,
                                     QWidget* parent)
    : QWidget(parent)
    , cancel_(new PillButton(qTranslated("Cancelar"), false))
    , confirm_(new PillButton(qTranslated("Importar mesmo assim"), true)) {
    setFixedWidth(sheetWidth);
    // A sheet is a window of its own: its base colour and Qt's own widgets (the list's scroll bar)
    // follow the theme.
    applyAppTheme(this);
    const ConfigurationReview& review = pending.review;
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(importReviewPadding, importReviewPadding, importReviewPadding,
                              importReviewPadding);
    stack->setSpacing(importReviewSpacing);
    stack->addWidget(themedLabel(qTranslated("Revisar antes de importar"), Theme::Typography::title,
                                 Palette::textPrimary));
    fileName_ = importReviewFileLine(stack, qText(pending.fileName));
    if (!review.apps.empty()) {
        auto* apps = new QWidget;
        auto* flow = new FlowLayout(importReviewGroupSpacing, importReviewGroupSpacing, false, apps);
        for (const PresetTargetApp& app : review.apps) {
            auto* chip = new PresetTargetChip(app, services.iconForBundleID(app.bundleID));
            flow->addWidget(chip);
            chips_.push_back(chip);
        }
        stack->addWidget(apps);
    }
    if (review.typesIntoTerminal) {
        terminalWarning_ = importReviewWarning(stack, "terminal",
                                               qTranslated("Digita num terminal: o texto roda como comando"));
    }
    if (pending.keepsServerDictationOff) {
        serverDictation_ = importReviewWarning(
            stack, "mic", qTranslated(PendingConfigurationImport::serverDictationKeptOff));
    }
    if (!review.lines.empty()) {
        auto* group = new QVBoxLayout;
        group->setSpacing(importReviewGroupSpacing);
        countLine_ = importReviewWarning(group, "exclamationmark.triangle",
                                         qText(ImportReviewText::countLine(review.lines.size())));
        // The width is what remains of the sheet after 24 of padding on each side, sheetWidth -
        // 48; the list takes its scroll bar off that. It receives its own copy of the lines.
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

    // Copies onCancel, because the Escape shortcut below needs it too and moves it. Moving it here
    // would leave Escape with an empty function.
    connect(cancel_, &QAbstractButton::clicked, this, [onCancel] { onCancel(); });
    connect(confirm_, &QAbstractButton::clicked, this, [onConfirm = std::move(onConfirm)] { onConfirm(); });
    // Escape answers as "Cancelar" does; nothing answers Return.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Limits Escape to moments when the focus is on the sheet or one of its children.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [onCancel = std::move(onCancel)] { onCancel(); });
}

} // namespace kestrune

#include "moc_ImportReviewSheet.cpp"
