/*
 * Shows one of several layouts for the state of the model's Shortcuts list: a loading line, an
 * empty notice with a way to the folder, or rows with or without a filter. A change of the load
 * queues a rebuild, which throws the whole content away and makes it anew from the model's current
 * value. Typing in the filter replaces just the rows. What has to survive a rebuild, the filter
 * text and the current name, is therefore kept in members and not in widgets.
 */
#include "VeskUI/Actions/Views/ShortcutsActionEditor.hpp"

#include "VeskUI/Actions/ShortcutsListing.hpp"
#include "VeskUI/Actions/Views/RadioRow.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Design/Views/SearchField.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr int shortcutsSpacing = 8;
constexpr int shortcutRowSpacing = 1;
constexpr double refreshButtonSize = 26;
constexpr double spinnerSize = 14;

// `trailing` may come without a parent, since the line adopts it and pushes it to the far end with
// the stretch.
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

    // The button stays outside the layout, which would otherwise give it a row of its own, so it
    // is placed by hand here and after each resize.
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
            // New child widgets stack above older ones, so rows made after the button would cover
            // it until it is raised again.
            corner_->raise();
        }
    }

    QWidget* corner_ = nullptr;
};

} // namespace

ShortcutsActionEditor::ShortcutsActionEditor(std::optional<std::string> current, MainModel& model,
                                             std::function<void(const std::string&)> onPick, QWidget* parent)
    : QWidget(parent)
    , current_(std::move(current))
    , model_(model)
    , onPick_(std::move(onPick)) {
    // rebuild() adds its content to this layout, so the layout has to exist before the first call.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The queued call runs later from the event loop and is dropped if the editor is destroyed
    // first. It reads the model's value at that time, not the one sent to the observer, so several
    // quick changes all end in the latest state.
    loadWatch_ = std::make_unique<Subscription>(model_.shortcuts.observe([this](const ShortcutsLoad&) {
        // Rebuilding may delete the refresh button whose press started the load.
        QMetaObject::invokeMethod(this, &ShortcutsActionEditor::rebuild, Qt::QueuedConnection);
    }));
    rebuild();
}

// Defined here, where Subscription is expected to be complete: the header only declares it, and a
// unique_ptr cannot delete an incomplete type.
ShortcutsActionEditor::~ShortcutsActionEditor() = default;

void ShortcutsActionEditor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be shown many times, for instance after being hidden, but the first showing
    // alone may start a load.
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

void ShortcutsActionEditor::rebuild() {
    // Deletes the rows, buttons and filter field along with it, so each pointer to them is reset
    // below before anything can read it. On the first call there is nothing to delete.
    delete content_;
    content_ = new QWidget(this);
    layout()->addWidget(content_);
    rows_.clear();
    list_ = nullptr;
    refreshButton_ = nullptr;
    openFolder_ = nullptr;
    filter_ = nullptr;
    statusText_.clear();

    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(shortcutsSpacing);
    const ShortcutsLoad& load = model_.shortcuts.value();
    // The loading and empty layouts return from inside the switch and leave rows_ empty and list_
    // null. The other two go on to the shared code that builds the rows.
    switch (ShortcutsListing::layout(load)) {
    case ShortcutsLayout::loading:
        statusText_ = qTranslated("Carregando seus Atalhos…");
        column->addWidget(statusLine(statusText_, true, content_));
        return;
    case ShortcutsLayout::empty: {
        statusText_ = qTranslated("Nenhum Atalho encontrado");
        // Made without a parent because statusLine adopts it on the next line.
        refreshButton_ = makeRefreshButton(nullptr);
        column->addWidget(statusLine(statusText_, false, content_, refreshButton_));
        // Where they come from, and the way there.
        QLabel* whence = themedLabel(qTranslated(ShortcutsListing::whence), Theme::Typography::caption,
                                     Palette::textSecondary, content_);
        whence->setWordWrap(true);
        column->addWidget(whence);
        openFolder_ = new PillButton(qTranslated(ShortcutsListing::openFolderTitle), false, content_);
        openFolder_->setControlSize(ControlSize::small);
        connect(openFolder_, &QAbstractButton::clicked, this, [this] { model_.openShortcutsFolder(); });
        column->addWidget(openFolder_, 0, Qt::AlignLeft);
        return;
    }
    case ShortcutsLayout::filteredList: {
        auto* header = new QHBoxLayout;
        header->setSpacing(shortcutsSpacing);
        filter_ = new SearchField(qTranslated("Filtrar Atalhos"), [] {}, content_);
        // The kept filter text is put back before the signal is connected: refreshRows() adds to
        // list_, which is still null at this point.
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
    // The filtered list has already put a button in its header, so a null pointer here means the
    // short list.
    if (refreshButton_ == nullptr) {
        // A short list carries the button over its top trailing corner.
        refreshButton_ = makeRefreshButton(list);
        list->setCornerButton(refreshButton_);
    }
    // Comes last, since it needs list_ and its layout.
    refreshRows();
}

// Replaces the rows to match the query. It requires a list_ with a layout, which holds both at the
// end of rebuild() and when the filter field is typed in.
void ShortcutsActionEditor::refreshRows() {
    for (QAbstractButton* row : rows_) {
        delete row;
    }
    rows_.clear();
    for (const std::string& name : ShortcutsListing::shown(model_.shortcuts.value(), query_)) {
        // current_ keeps the name given at construction, so a pick does not move the mark. Without
        // a current name no row is marked. The callback copies `name`, as the loop's reference
        // does not last until a click.
        auto* row =
            new RadioRow(qText(name), std::nullopt, current_ == name, [this, name] { onPick_(name); }, list_);
        list_->layout()->addWidget(row);
        rows_.push_back(row);
    }
}

} // namespace kestrune

#include "moc_ShortcutsActionEditor.cpp"
