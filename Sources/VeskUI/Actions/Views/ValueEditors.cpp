/*
 * Shows a chosen value as a clickable row and lets the user replace it, either with an installed
 * app picked from a popover or with a file or folder picked in an open panel. Both editors turn
 * their value into texts and an icon, build an EditorValueRow from them and act on its click. The
 * app editor renews row and popover after a pick, so showCurrent, openList and fillList share the
 * row, popover, list and subscription pointers. The path editor builds its row once and only
 * passes the panel's answer on.
 */
#include "VeskUI/Actions/Views/ValueEditors.hpp"

#include "VeskUI/Actions/ActionEditorSeed.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Actions/Views/AppPickerView.hpp"
#include "VeskUI/Actions/Views/KeycapGlyphView.hpp"
#include "VeskUI/Actions/Views/TextEditors.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/FilePanels.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Overlays.hpp"
#include "VeskUI/Services/AppServices.hpp"

#include <QDir>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr int valueRowPadding = 10;
constexpr int valueRowSpacing = 8;
constexpr int valueRowMinimumHeight = 34;
constexpr int valueRowDetailPadding = 3;
constexpr double valueRowChevronSize = 10;
constexpr double valueIconSize = 22;

// One line of the value row, cut so that the end that matters stays visible.
QLabel* valueRowLine(const QString& text, const Theme::TextStyle& style, ToneSource tone,
                     Qt::TextElideMode elide, QWidget* row) {
    QLabel* line = oneLineLabel(text, style, tone, row, elide);
    // The label lies over the row, so a press on it has to fall through for the whole row to act
    // as one button.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

std::filesystem::path homeFolder() {
    return QDir::homePath().toStdString();
}

} // namespace

EditorValueRow::EditorValueRow(QString placeholder, std::optional<QString> title,
                               std::optional<QString> detail, QWidget* icon, QWidget* parent)
    : ControlButton(parent) {
    const bool hasTitle = title.has_value();
    auto* row = new QHBoxLayout(this);
    // The padding depends on a detail being present, not on its text: an empty one still gets 3
    // pixels above and below, but adds no second line.
    row->setContentsMargins(valueRowPadding, detail ? valueRowDetailPadding : 0, valueRowPadding,
                            detail ? valueRowDetailPadding : 0);
    row->setSpacing(valueRowSpacing);
    if (icon != nullptr) {
        // Reparenting makes the row the icon's owner, so the caller must not delete it.
        icon->setParent(this);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(icon, 0, Qt::AlignVCenter);
    }
    auto* lines = new QVBoxLayout;
    lines->setSpacing(0);
    mainText_ = hasTitle ? *title : placeholder;
    lines->addWidget(valueRowLine(
        mainText_,
        Theme::Typography::body.weighted(hasTitle ? Theme::FontWeight::medium : Theme::FontWeight::regular),
        hasTitle ? Palette::textPrimary : Palette::textSecondary, Qt::ElideRight, this));
    if (detail && !detail->isEmpty()) {
        detailText_ = *detail;
        // Elided on the left, so a long detail keeps its end in sight, while the main line above
        // keeps its beginning.
        lines->addWidget(
            valueRowLine(*detail, Theme::Typography::caption, Palette::textSecondary, Qt::ElideLeft, this));
    }
    // The stretch of 1 gives the texts all the spare width and holds the chevron at the right
    // edge.
    row->addLayout(lines, 1);
    auto* chevron =
        new SymbolMark("chevron.up.chevron.down", valueRowChevronSize, Palette::textSecondary, this);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    setMinimumHeight(valueRowMinimumHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(hasTitle ? *title : placeholder);
    // The surface is painted by hand in paintEvent, so a theme change must ask for a repaint.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

// The vertical size policy is Fixed, so this height is the one the row gets: content of 28 pixels
// still gives 34, content of 41 gives 41.
QSize EditorValueRow::sizeHint() const {
    const QSize content = layout()->sizeHint();
    return {content.width(), std::max(valueRowMinimumHeight, content.height())};
}

// The base class's painting is not called; only the field surface is drawn, and the child widgets
// appear on top of it.
void EditorValueRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    EditorField::paintSurface(painter, rect(), false);
}

// The services and the model are kept by reference, so both must outlive the editor.
AppActionEditor::AppActionEditor(std::optional<AppReference> current, AppServices& services, MainModel& model,
                                 std::function<void(const AppReference&)> onPick, QWidget* parent)
    : QWidget(parent)
    , current_(std::move(current))
    , services_(services)
    , model_(model)
    , onPick_(std::move(onPick)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    showCurrent();
}

// Runs at construction and after each pick. A row's texts are fixed when it is built, so a new
// choice means a new row, with a new popover anchored to it.
void AppActionEditor::showCurrent() {
    QWidget* icon = nullptr;
    if (current_) {
        icon = new MainAppIcon(services_.iconForBundleID(current_->bundleID), current_->name, valueIconSize);
    }
    auto* row = new EditorValueRow(qTranslated("Escolher app…"),
                                   current_ ? std::optional(qText(current_->name)) : std::nullopt,
                                   std::nullopt, icon, this);
    // replaceWidget returns the old layout item, which is deleted at once, while the old row
    // remains a child widget until deleteLater takes effect.
    if (row_ != nullptr) {
        // The old row's popover is closing still: both go once it has.
        delete layout()->replaceWidget(row_, row);
        row_->hide();
        row_->deleteLater();
        popover_->deleteLater();
        // Hiding the old row takes the keyboard focus from it, so the new one receives it. The
        // first build leaves the focus alone.
        row->setFocus(Qt::OtherFocusReason);
    } else {
        layout()->addWidget(row);
    }
    row_ = row;
    popover_ = new AnchoredPopup(row_);
    new QVBoxLayout(popover_);
    popover_->layout()->setContentsMargins(0, 0, 0, 0);
    connect(row_, &QAbstractButton::clicked, this, &AppActionEditor::openList);
    // The lambda remembers the popover it was connected to. If showCurrent has since put another
    // in popover_, a late signal from the old one must not touch the new one's state.
    connect(popover_, &AnchoredPopup::closed, this, [this, popover = popover_] {
        if (popover != popover_) {
            return;
        }
        appsWatch_.reset();
        delete picker_;
        picker_ = nullptr;
    });
}

// Defined here because the header only forward-declares Subscription, and the unique_ptr needs the
// complete type to delete it.
AppActionEditor::~AppActionEditor() = default;

bool AppActionEditor::isPicking() const {
    return popover_->isVisible();
}

void AppActionEditor::openList() {
    // Loading is asked for first, but the popover doesn't wait for it: the list opens with what
    // installedApps holds now and is rebuilt on later changes.
    model_.loadInstalledAppsIfNeeded();
    // The list follows the apps as they arrive, and starts again from an empty search each time.
    appsWatch_ = std::make_unique<Subscription>(
        model_.installedApps.observe([this](const std::vector<AppReference>&) { fillList(); }));
    fillList();
    popover_->showAtAnchor();
}

void AppActionEditor::fillList() {
    // Null on the first call, where delete does nothing. Otherwise the deleted widget also leaves
    // the popover's layout, so lists don't pile up.
    delete picker_;
    picker_ = new AppPickerView(
        qTranslated("Abrir qual app?"), model_.installedApps.value(), services_, nullptr,
        current_ ? std::optional(current_->bundleID) : std::nullopt,
        [this](const AppReference& app) {
            // Closing deletes the list whose row was clicked: choose once the click is over.
            QMetaObject::invokeMethod(
                this,
                [this, app] {
                    // Hidden while popover_ still names the open one, since showCurrent replaces
                    // it. The app is captured by copy to last until this queued call, which Qt
                    // drops if the editor is destroyed first.
                    popover_->hide();
                    // The row shows the app chosen at once; the owner may make the editor anew.
                    current_ = app;
                    showCurrent();
                    // Comes last because the owner may replace this editor in answer, and no
                    // member is read after the call.
                    onPick_(app);
                },
                Qt::QueuedConnection);
        },
        popover_);
    popover_->layout()->addWidget(picker_);
    popover_->adjustSize();
    // Apps that arrive while it is open make the list anew, with a search field of its own.
    popover_->focusFirstControl();
}

// The services are needed only for the icon, but the panels are kept by reference and must outlive
// the editor.
PathActionEditor::PathActionEditor(std::optional<std::string> path, AppServices& services, FilePanels& panels,
                                   std::function<PathPick()> beginPick, QWidget* parent)
    : QWidget(parent)
    , path_(std::move(path))
    , panels_(panels)
    , beginPick_(std::move(beginPick)) {
    std::optional<QString> title;
    std::optional<QString> detail;
    QWidget* icon = nullptr;
    if (path_) {
        const PathDisplay shown = PathDisplay::of(*path_, homeFolder());
        title = qText(shown.title);
        detail = qText(shown.detail);
        icon = new MainAppIcon(services.iconForPath(*path_), shown.title, valueIconSize);
    }
    row_ = new EditorValueRow(qTranslated("Escolher pasta ou arquivo…"), title, detail, icon, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(row_);
    connect(row_, &QAbstractButton::clicked, this, &PathActionEditor::choose);
}

// With home "/home/u", "~/Docs/a.txt" gives "/home/u/Docs", and "~" alone gives "/home", the
// folder that holds the home folder.
std::optional<std::filesystem::path> PathActionEditor::startFolder(const std::optional<std::string>& path,
                                                                   const std::filesystem::path& home) {
    if (!path || path->empty()) {
        return std::nullopt;
    }
    std::filesystem::path stored = *path;
    if (*path == "~" || path->starts_with("~/")) {
        // The min keeps substr in range: a lone "~" has length 1, and starting at 2 would throw.
        stored = home / path->substr(std::min<std::size_t>(2, path->size()));
    }
    // A folder written with a closing "/" still starts the panel beside it, not inside it.
    stored = stored.lexically_normal();
    // "/srv/data/" has an empty file name, so the first parent_path only drops the slash and the
    // return below gives "/srv". The root has no relative part and stays "/".
    if (!stored.has_filename() && stored.has_relative_path()) {
        stored = stored.parent_path();
    }
    return stored.parent_path();
}

void PathActionEditor::choose() {
    OpenItemRequest request{
        .prompt = qTranslated("Escolher"),
        .message = qTranslated("Escolha a pasta ou o arquivo que a tecla vai abrir"),
        .startFolder = startFolder(path_, homeFolder()),
    };
    // beginPick_ runs here, before the panel answers. The callback holds only its result and not
    // the editor, so the answer can arrive after the editor is gone. Without a chosen path nothing
    // is passed on.
    panels_.openItem(window(), request, [pick = beginPick_()](std::optional<std::filesystem::path> chosen) {
        if (chosen) {
            pick(chosen->string());
        }
    });
}

} // namespace kestrune

#include "moc_ValueEditors.cpp"
