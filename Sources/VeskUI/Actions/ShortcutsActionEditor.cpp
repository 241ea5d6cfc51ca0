/*
 * Shows the user's Shortcuts as a radio list that follows the model's load state. Each change of
 * that state queues a rebuild, which replaces the whole content with the layout ShortcutsListing
 * chooses. Typing in the filter replaces just the rows, so the field and its focus survive. A
 * click hands the row's name to the owner's callback and does not move the mark itself.
 */
#include "VeskUI/Actions/ShortcutsActionEditor.hpp"

#include "VeskUI/Actions/ShortcutsListing.hpp"
#include "VeskUI/Design/Controls.hpp"
#include "VeskUI/Design/Indicators.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Panels.hpp"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace kestrune {

namespace {

constexpr int shortcutsSpacing = 8;
constexpr int shortcutRowSpacing = 1;
constexpr double shortcutRowHorizontalPadding = 8;
constexpr double shortcutRowVerticalPadding = 5;
constexpr double shortcutRowRadius = 6;
constexpr double radioSize = 15;
constexpr double refreshButtonSize = 26;
constexpr double spinnerSize = 14;

// Lays out an optional spinner, the text and a stretch that pushes the trailing widget to the far
// edge. The line becomes that widget's parent, so the caller may create it without one.
QWidget* statusLine(const QString& text, bool isLoading, QWidget* parent, QWidget* trailing = nullptr) {
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(shortcutsSpacing);
    if (isLoading) {
        row->addWidget(new ActivitySpinner(spinnerSize, line), 0, Qt::AlignVCenter);
    }
    row->addWidget(themedLabel(text, Theme::Typography::body, Palette::textSecondary, line), 0,
                   Qt::AlignVCenter);
    row->addStretch();
    if (trailing != nullptr) {
        trailing->setParent(line);
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    return line;
}

// The list a short load shows, carrying the refresh button over its top trailing corner.
class CornerButtonHost final : public QWidget {
public:
    using QWidget::QWidget;

    // The button must already be a child of this widget, because it is placed in this widget's
    // coordinates. It stays outside the layout, so each resize places it again.
    void setCornerButton(QWidget* button) {
        corner_ = button;
        placeCorner();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        placeCorner();
    }

private:
    void placeCorner() {
        if (corner_ != nullptr) {
            corner_->resize(corner_->sizeHint());
            corner_->move(width() - corner_->width(), 0);
            // Rows are created after the button, and new siblings stack on top, so it is raised
            // again at each placement.
            corner_->raise();
        }
    }

    QWidget* corner_ = nullptr;
};

} // namespace

// One name with its radio mark; the whole row takes the click.
class ShortcutsActionEditor::ShortcutNameRow final : public ControlButton {
public:
    ShortcutNameRow(std::string name, bool isSelected, std::function<void()> onPick, QWidget* parent)
        : ControlButton(parent)
        , name_(qText(name))
        , isSelected_(isSelected) {
        setCheckable(true);
        setChecked(isSelected_);
        // The name is painted by hand and not set as the button's text, so assistive tools get it
        // from here.
        setAccessibleName(name_);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(this, &QAbstractButton::clicked, this, [this, onPick = std::move(onPick)] {
            // Qt has already flipped the checked state when clicked arrives. Setting it back keeps
            // it equal to the painted mark, and doing so first means the row's state is not
            // touched after the callback.
            setChecked(isSelected_);
            onPick();
        });
    }

    QSize sizeHint() const override {
        const QFontMetricsF metrics(fontOf(Theme::Typography::body, this));
        // Two paddings of 8, the mark's 15 and the gap of 8 make 39, so a name 100.2 wide asks for
        // 39 + 101 = 140.
        const double width = 2 * shortcutRowHorizontalPadding + radioSize + shortcutsSpacing +
                             std::ceil(metrics.horizontalAdvance(name_));
        // The taller of mark and text decides: text 17.5 high gives 10 + 17.5 = 27.5, returned as
        // 28.
        const double height = 2 * shortcutRowVerticalPadding + std::max(radioSize, metrics.height());
        return {static_cast<int>(width), static_cast<int>(std::ceil(height))};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (controlState().isHovered) {
            painter.fillPath(roundedPath(QRectF(rect()), shortcutRowRadius), colorOf(Palette::fillHover()));
        }
        const QRectF radio(shortcutRowHorizontalPadding, (height() - radioSize) / 2, radioSize, radioSize);
        drawSymbol(painter, radio, isSelected_ ? "largecircle.fill.circle" : "circle", radioSize,
                   colorOf(isSelected_ ? Palette::accentBright() : Palette::textSecondary()));
        const QFont font = fontOf(Theme::Typography::body, this);
        painter.setFont(font);
        painter.setPen(colorOf(Palette::textPrimary()));
        // The mark ends at 8 + 15 = 23, so the text starts at 31; a row 200 wide leaves it 161,
        // and a longer name is elided.
        const double left = radio.right() + shortcutsSpacing;
        const double width = this->width() - left - shortcutRowHorizontalPadding;
        painter.drawText(QRectF(left, 0, width, height()), Qt::AlignVCenter | Qt::AlignLeft,
                         QFontMetricsF(font).elidedText(name_, Qt::ElideRight, width));
    }

private:
    QString name_;
    bool isSelected_;
};

ShortcutsActionEditor::ShortcutsActionEditor(std::optional<std::string> current, MainModel& model,
                                             std::function<void(const std::string&)> onPick, QWidget* parent)
    : QWidget(parent)
    , current_(std::move(current))
    , model_(model)
    , onPick_(std::move(onPick)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The call is queued on this editor, so Qt discards a rebuild still pending when the editor is
    // destroyed.
    loadWatch_ = std::make_unique<Subscription>(model_.shortcuts.observe([this](const ShortcutsLoad&) {
        // Rebuilding may delete the refresh button whose press started the load.
        QMetaObject::invokeMethod(this, &ShortcutsActionEditor::rebuild, Qt::QueuedConnection);
    }));
    rebuild();
}

ShortcutsActionEditor::~ShortcutsActionEditor() = default;

// Starts the listing at the first showing, so an editor that is never shown asks for nothing. A
// folder that could not be read is not tried again here; the refresh button does that.
void ShortcutsActionEditor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!hasAppeared_) {
        hasAppeared_ = true;
        // A list that is loading or loaded is not listed again just because an editor opened.
        if (model_.shortcuts.value().kind() == ShortcutsLoad::Kind::idle) {
            model_.reloadShortcuts();
        }
    }
}

MainIconButton* ShortcutsActionEditor::makeRefreshButton(QWidget* parent) {
    auto* button =
        new MainIconButton("arrow.clockwise", qTranslated("Atualizar lista"), {}, refreshButtonSize, parent);
    connect(button, &QAbstractButton::clicked, this, [this] { model_.reloadShortcuts(); });
    return button;
}

// Deleting the content also deletes the rows, field and buttons inside it, so the plain pointers
// to them are reset before the switch. The loading and empty layouts return early and leave list_
// null.
void ShortcutsActionEditor::rebuild() {
    delete content_;
    content_ = new QWidget(this);
    layout()->addWidget(content_);
    rows_.clear();
    list_ = nullptr;
    refreshButton_ = nullptr;
    filter_ = nullptr;
    statusText_.clear();

    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(shortcutsSpacing);
    const ShortcutsLoad& load = model_.shortcuts.value();
    switch (ShortcutsListing::layout(load)) {
    case ShortcutsLayout::loading:
        statusText_ = qTranslated("Carregando seus Atalhos…");
        column->addWidget(statusLine(statusText_, true, content_));
        return;
    case ShortcutsLayout::empty:
        statusText_ = qTranslated("Nenhum Atalho encontrado");
        refreshButton_ = makeRefreshButton(nullptr);
        column->addWidget(statusLine(statusText_, false, content_, refreshButton_));
        return;
    case ShortcutsLayout::filteredList: {
        auto* header = new QHBoxLayout;
        header->setSpacing(shortcutsSpacing);
        filter_ = new SearchField(
            qTranslated("Filtrar Atalhos"), [] {}, content_);
        // The earlier query is put back before the signal is connected: it survives a reload, and
        // refreshRows does not run while list_ is still null.
        filter_->editor()->setText(qText(query_));
        connect(filter_, &SearchField::textChanged, this, [this](const QString& text) {
            query_ = text.toStdString();
            refreshRows();
        });
        header->addWidget(filter_, 1, Qt::AlignVCenter);
        refreshButton_ = makeRefreshButton(content_);
        header->addWidget(refreshButton_, 0, Qt::AlignVCenter);
        column->addLayout(header);
        break;
    }
    case ShortcutsLayout::shortList:
        break;
    }
    auto* list = new CornerButtonHost(content_);
    list_ = list;
    auto* rows = new QVBoxLayout(list_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(shortcutRowSpacing);
    column->addWidget(list_);
    if (refreshButton_ == nullptr) {
        // A short list carries the button over its top trailing corner.
        refreshButton_ = makeRefreshButton(list);
        list->setCornerButton(refreshButton_);
    }
    refreshRows();
}

void ShortcutsActionEditor::refreshRows() {
    // Deleting a widget also removes it from its layout, so the new rows start in an empty list.
    for (QAbstractButton* row : rows_) {
        delete row;
    }
    rows_.clear();
    for (const std::string& name : ShortcutsListing::shown(model_.shortcuts.value(), query_)) {
        // Without a current name the comparison is false for each row, and no mark is filled.
        auto* row = new ShortcutNameRow(
            name, current_ == name, [this, name] { onPick_(name); }, list_);
        list_->layout()->addWidget(row);
        rows_.push_back(row);
    }
}

} // namespace kestrune
