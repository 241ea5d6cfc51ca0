/*
 * Lays out the settings: a sidebar of pages, and beside it the page shown, made of section cards.
 * The navigation's settingsPage is the shared state that joins them: clicks and arrow keys in the
 * sidebar set it, and observers redraw the rows and make a new page. Pages are not kept: each
 * change of page, theme or language builds a new SettingsPageView and drops the old one. For a
 * change of theme or language the scroll position and the focus are carried over. While the view
 * is on screen a timer also asks the services for a fresh status.
 */
#include "VeskUI/Settings/Views/SettingsView.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/MotionScope.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/RefreshLoop.hpp"
#include "VeskUI/Design/Views/AppTheme.hpp"
#include "VeskUI/Design/Views/DesktopFilePanels.hpp"
#include "VeskUI/Design/Views/FilePanels.hpp"
#include "VeskUI/Design/Views/FocusRing.hpp"
#include "VeskUI/Design/Views/Hairline.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"
#include "VeskUI/Design/Views/SectionCard.hpp"
#include "VeskUI/Design/Views/SymbolTile.hpp"
#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Settings/ConfigurationFilesStore.hpp"
#include "VeskUI/Settings/SettingsStore.hpp"
#include "VeskUI/Settings/SettingsTexts.hpp"
#include "VeskUI/Settings/Views/ConfigurationProblemNotice.hpp"
#include "VeskUI/Settings/Views/SettingsAboutSection.hpp"
#include "VeskUI/Settings/Views/SettingsAppearanceSection.hpp"
#include "VeskUI/Settings/Views/SettingsConfigurationSection.hpp"
#include "VeskUI/Settings/Views/SettingsDictationSection.hpp"
#include "VeskUI/Settings/Views/SettingsGeneralSection.hpp"
#include "VeskUI/Settings/Views/SettingsKeyboardColorsSection.hpp"
#include "VeskUI/Settings/Views/SettingsKeyboardSection.hpp"
#include "VeskUI/Settings/Views/SettingsLanguageSection.hpp"
#include "VeskUI/Settings/Views/SettingsPermissionsSection.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <optional>

namespace kestrune {

namespace {

constexpr int settingsSidebarWidth = 176;
constexpr int settingsSidebarRowHeight = 42;
constexpr double settingsSidebarTileSize = 28;
constexpr double settingsSidebarRowRadius = 8;
constexpr int settingsPageMaxWidth = 900;
constexpr int settingsPageInset = 24;
constexpr int settingsCardSpacing = 16;

QString settingsText(SettingsText text) {
    return qTranslated(rawValue(text));
}

// The cards built here, and those other parts of the interface build through the hosts.
QWidget* makeSettingsSection(SettingsSection section, const SettingsAreaAccess& area, MainModel& model,
                             const SettingsSectionHosts& hosts) {
    // A host that was not given yields null, and the callers then leave that card out.
    const auto hosted = [&](const SettingsSectionHosts::View& view) {
        return view ? view(area, model) : nullptr;
    };
    switch (section) {
    case SettingsSection::configurationProblem:
        return hosted(hosts.configurationProblem);
    case SettingsSection::device:
        return new SettingsKeyboardSection(area, model);
    case SettingsSection::permissions:
        return new SettingsPermissionsSection(area.status, area.settings.services());
    case SettingsSection::dictation:
        return new SettingsDictationSection(area.settings);
    case SettingsSection::appearance:
        return new SettingsAppearanceSection(area.settings);
    case SettingsSection::language:
        return new SettingsLanguageSection(area.settings);
    case SettingsSection::keyboardColors:
        return new SettingsKeyboardColorsSection(area.settings);
    case SettingsSection::general:
        return new SettingsGeneralSection(area.settings, area.keyLights);
    case SettingsSection::configuration:
        return hosted(hosts.configuration);
    case SettingsSection::about:
        return new SettingsAboutSection(area.settings.services(), area.navigation.presentHelp,
                                        AboutLinks::shipped(), AppVersion::current());
    }
    // Reached only by a value outside the cases above; the callers skip a null card.
    return nullptr;
}

QWidget* settingsColumn(SettingsPage page, SettingsSlot slot, const SettingsAreaAccess& area,
                        MainModel& model, const SettingsSectionHosts& hosts) {
    auto* column = new QWidget;
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(settingsCardSpacing);
    for (SettingsSection section : sections(page, slot)) {
        if (QWidget* card = makeSettingsSection(section, area, model, hosts)) {
            stack->addWidget(card);
        }
    }
    // The stretch takes up the spare height, so the cards keep their own and stay at the top.
    stack->addStretch(1);
    return column;
}

} // namespace

SettingsSectionHosts SettingsSectionHosts::shipped() {
    // Each card takes its place here once its view exists.
    SettingsSectionHosts hosts;
    hosts.configurationProblem = [](const SettingsAreaAccess& area, MainModel&) -> QWidget* {
        return new SettingsConfigurationProblemSection(area.configurationFiles);
    };
    hosts.configuration = [](const SettingsAreaAccess& area, MainModel&) -> QWidget* {
        FilePanels& panels = desktopFilePanels();
        return new SettingsConfigurationSection(area.configurationFiles, panels);
    };
    return hosts;
}

SettingsSidebarRow::SettingsSidebarRow(SettingsPage page, QWidget* parent)
    : ControlButton(parent)
    , page_(page) {
    // setChecked() in present() has no effect on a button that is not checkable.
    setCheckable(true);
    FocusRing::setCornerRadius(this, settingsSidebarRowRadius);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(settingsSidebarRowHeight);
    // Gives the row its title at once; the sidebar's render() sets the real state afterwards.
    present(false, false);
}

// The title is translated again on each call, which is how a language change reaches the rows
// without making them anew. Painting goes by isSelected_, not by the button's own checked state,
// which a click toggles by itself.
void SettingsSidebarRow::present(bool isSelected, bool needsAttention) {
    isSelected_ = isSelected;
    needsAttention_ = needsAttention;
    // Checked is how assistive technologies hear that the row is the page shown.
    setChecked(isSelected);
    const QString pageTitle = qTranslated(title(page_));
    setText(pageTitle);
    setAccessibleName(pageTitle);
    // The warning triangle is only painted, so the same news is given here as text for assistive
    // technologies.
    setAccessibleValue(this, needsAttention ? settingsText(SettingsText::needsAttention) : QString());
    update();
}

QSize SettingsSidebarRow::sizeHint() const {
    // The sidebar's width less its 12 px margins on both sides: 176 - 24 = 152.
    return {settingsSidebarWidth - 24, settingsSidebarRowHeight};
}

void SettingsSidebarRow::keyPressEvent(QKeyEvent* event) {
    // The sidebar steps through the pages; a button would move the focus without opening one.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        // Ignoring the event makes Qt pass it on to the parent, where
        // SettingsSidebar::keyPressEvent changes the page.
        event->ignore();
        return;
    }
    ControlButton::keyPressEvent(event);
}

void SettingsSidebarRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    const QPainterPath shape = roundedPath(bounds, settingsSidebarRowRadius);
    // The selected look wins over the hovered one, so the row of the page shown does not change
    // under the pointer.
    if (isSelected_) {
        painter.fillPath(shape, colorOf(Palette::accent(), 0.22));
        strokeInside(painter, shape, colorOf(Palette::accentBright(), 0.45), 1);
    } else if (controlState().isHovered) {
        painter.fillPath(shape, colorOf(Palette::fillHover()));
    }

    const Tone tint = isSelected_ ? Palette::accentBright() : Palette::textSecondary();
    // Centred in the height: a row 42 high leaves (42 - 28) / 2 = 7 above and below. The tile
    // spans 8 to 36 across.
    const QRectF tile(8, (height() - settingsSidebarTileSize) / 2, settingsSidebarTileSize,
                      settingsSidebarTileSize);
    paintSymbolTile(painter, tile, symbolName(page_), tint);

    const double markSize = 14;
    // Where the title must end. In a row 152 wide that is 144; with the warning mark, which starts
    // at 152 - 8 - 14 = 130, it is 126.
    double textRight = width() - 8;
    if (needsAttention_) {
        const QRectF mark(width() - 8 - markSize, (height() - markSize) / 2, markSize, markSize);
        drawSymbol(painter, mark, "exclamationmark.triangle.fill", markSize, colorOf(Palette::warning()));
        textRight = mark.left() - 4;
    }
    const Theme::TextStyle style{Theme::Typography::body.size,
                                 isSelected_ ? Theme::FontWeight::semibold : Theme::FontWeight::regular};
    // The text starts 12 after the tile, at 48, which leaves 96 of a 152 wide row, or 78 beside
    // the mark.
    const QRectF textPlace(tile.right() + 12, 0, textRight - tile.right() - 12, height());
    // The measuring uses the style's real weight, since the semibold title of the selected row is
    // wider. Font and text come back as a pair and must be drawn together.
    const FittedText fitted = fitText(text(), fontOf(style, this), textPlace.width(), 0.85);
    painter.setFont(fitted.font);
    painter.setPen(colorOf(isSelected_ ? Palette::textPrimary() : Palette::textSecondary()));
    painter.drawText(textPlace, Qt::AlignLeft | Qt::AlignVCenter, fitted.text);
}

SettingsSidebar::SettingsSidebar(SettingsAreaAccess area, QWidget* parent)
    : QWidget(parent)
    , area_(std::move(area)) {
    setFixedWidth(settingsSidebarWidth);
    setAccessibleName(settingsText(SettingsText::settings));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(12, 20, 12, 12);
    stack->setSpacing(4);
    for (SettingsPage page : allCases<SettingsPage>()) {
        auto* row = new SettingsSidebarRow(page, this);
        // A click only sets the page in the navigation; the observer below then marks the row, and
        // SettingsView makes the page.
        connect(row, &QAbstractButton::clicked, this,
                [this, page] { area_.navigation.settingsPage.set(page); });
        stack->addWidget(row);
        rows_.push_back(row);
    }
    stack->addStretch(1);
    // Brings the rows to the present state before the observers take over.
    render();
    subscriptions_.push_back(area_.navigation.settingsPage.observe([this](SettingsPage) { render(); }));
    subscriptions_.push_back(area_.status.observe([this](const AppStatus&) { render(); }));
    subscriptions_.push_back(area_.configurationFiles.configurationProblem().observe(
        [this](const std::optional<ConfigurationLoadProblem>&) { render(); }));
    // The accessible name is translated text too, so it is set again along with the rows' titles.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, [this] {
        setAccessibleName(settingsText(SettingsText::settings));
        render();
    });
}

void SettingsSidebar::render() {
    // Read once for all rows; the rules decide which page the problem concerns.
    const bool hasProblem = area_.configurationFiles.configurationProblem().value().has_value();
    for (SettingsSidebarRow* row : rows_) {
        row->present(row->page() == area_.navigation.settingsPage.value(),
                     SettingsSidebarRules::needsAttention(row->page(), area_.status.value(), hasProblem));
    }
}

void SettingsSidebar::keyPressEvent(QKeyEvent* event) {
    // Down gives 1, up gives -1, and any other key gives 0 and takes the usual way.
    const int step = event->key() == Qt::Key_Down ? 1 : event->key() == Qt::Key_Up ? -1 : 0;
    if (step == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Consumed at the ends too, so that the page's scroller never moves instead.
    event->accept();
    Observable<SettingsPage>& shown = area_.navigation.settingsPage;
    shown.set(SettingsSidebarRules::stepped(shown.value(), step));
    // This needs render() to have run through the page observer during set(): the row to focus is
    // found by isSelected(), which would otherwise still name the previous page.
    focusSelectedRow(Qt::TabFocusReason);
}

void SettingsSidebar::focusSelectedRow(Qt::FocusReason reason) {
    // Each row is compared with the one page shown, so at most one is selected; with none selected
    // the focus stays where it is.
    for (SettingsSidebarRow* row : rows_) {
        if (row->isSelected()) {
            row->setFocus(reason);
        }
    }
}

void SettingsSidebar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // With the focus on the selected row, the arrow keys work as soon as the settings open.
    focusSelectedRow(Qt::OtherFocusReason);
}

void SettingsSidebar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colorOf(Palette::fill(), 0.5));
}

SettingsPageView::SettingsPageView(SettingsPage page, const SettingsAreaAccess& area, MainModel& model,
                                   const SettingsSectionHosts& hosts, QWidget* parent)
    : QWidget(parent)
    , page_(page) {
    // The qualified name is needed: from its own initializer on, `title` means this local string
    // and hides the function.
    const QString title = qTranslated(kestrune::title(page));
    setAccessibleName(title);
    setShowsSectionHeadings(this, showsSectionHeadings(page));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* headingRow = new QHBoxLayout;
    // The scrolled cards start the ring's room below the heading, so that the ring of a control
    // on their top edge (a section's information button) shows whole.
    constexpr int ringRoom = Theme::Focus::ringRoom;
    headingRow->setContentsMargins(settingsPageInset, 16, settingsPageInset, 12 - ringRoom);
    heading_ = oneLineLabel(title, Theme::Typography::largeTitle, Palette::textPrimary, this);
    heading_->setMaximumWidth(settingsPageMaxWidth);
    markAsHeading(heading_, title);
    headingRow->addWidget(heading_, 1, Qt::AlignLeft);
    column->addLayout(headingRow);

    auto* content = new QWidget;
    auto* centre = new QHBoxLayout(content);
    // The heading gave up ringRoom of its 12 px bottom margin, and the content adds it back here,
    // inside the scrolled area. The gap stays 12: a ring room of 4 would give 8 + 4.
    centre->setContentsMargins(settingsPageInset, ringRoom, settingsPageInset, 16);
    auto* cards = new QWidget;
    // In a wide window the cards stop growing at this width, like the heading above them.
    cards->setMaximumWidth(settingsPageMaxWidth);
    centre->addWidget(cards, 1);
    auto* stack = new QVBoxLayout(cards);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(settingsCardSpacing);
    // The top slot's cards span the full width, above the two columns.
    for (SettingsSection section : sections(page, SettingsSlot::top)) {
        if (QWidget* card = makeSettingsSection(section, area, model, hosts)) {
            stack->addWidget(card);
        }
    }
    auto* columns = new QHBoxLayout;
    columns->setSpacing(settingsCardSpacing);
    firstColumn_ = settingsColumn(page, SettingsSlot::leading, area, model, hosts);
    // The first column has a fixed width for its page, and the second takes the rest. Both are
    // aligned to the top, so the shorter one is not stretched or centred beside the longer.
    firstColumn_->setFixedWidth(firstColumnWidth(page));
    columns->addWidget(firstColumn_, 0, Qt::AlignTop);
    columns->addWidget(settingsColumn(page, SettingsSlot::trailing, area, model, hosts), 1, Qt::AlignTop);
    stack->addLayout(columns);
    stack->addStretch(1);

    scroller_ = quietScrollArea(content, this);
    showScrollBarWhenNeeded(scroller_);
    column->addWidget(scroller_, 1);
}

namespace {

// A page's controls that take the focus, in the order they were made: the same on a page made
// again for a new language.
QList<QWidget*> focusableControls(const QWidget* page) {
    QList<QWidget*> controls = page->findChildren<QWidget*>();
    // Labels and plain containers are left out, so that places count only controls that can have
    // the focus.
    controls.removeIf([](const QWidget* each) { return each->focusPolicy() == Qt::NoFocus; });
    return controls;
}

// Where the focus is among the page's controls; none when it is not on the page.
std::optional<qsizetype> focusPlace(const QWidget* page) {
    const QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || !page->isAncestorOf(focused)) {
        return std::nullopt;
    }
    // A widget may hold the focus although its policy is NoFocus; it is not in the list then, and
    // indexOf gives -1.
    const qsizetype place = focusableControls(page).indexOf(focused);
    return place < 0 ? std::nullopt : std::optional(place);
}

} // namespace

SettingsView::SettingsView(SettingsAreaAccess area, MainModel& model, SettingsSectionHosts hosts,
                           QWidget* parent)
    : QWidget(parent)
    , area_(std::move(area))
    , model_(model)
    , hosts_(std::move(hosts))
    , sidebar_(new SettingsSidebar(area_)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(sidebar_);
    auto* divider = new Hairline(Qt::Vertical);
    divider->setAccessibleName({});
    row->addWidget(divider);
    // Makes the first page, before the observer that handles later changes is set up.
    showPage(false);
    // Escape leaves the settings for the keyboard, as the header's way back does; a field or a
    // sheet with something of its own to cancel takes it first.
    auto* leave = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WindowShortcut);
    connect(leave, &QShortcut::activated, this, [this] {
        withMotion(MainMotion::swap, [this] { area_.navigation.mainArea.set(MainArea::keyboard); });
    });
    // Another page opens at its top: a scroll position from the earlier page would mean nothing
    // there.
    subscriptions_.push_back(
        area_.navigation.settingsPage.observe([this](SettingsPage) { showPage(false); }));
    // The cards take the theme's colours and the language when they are made.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, [this] { showPage(true); });
    keepFreshWhileShown(this, std::make_unique<RefreshLoop>(area_.mainLoop, statusInterval, [this] {
                            // This only asks; the sidebar and the cards redraw through their own
                            // observers if the status turns out different.
                            area_.settings.services().refreshStatus();
                        }));
}

// Puts a newly made page in place of the current one. `keepsScroll` is for making the same page
// again, where the old scroll position and focus place still fit.
void SettingsView::showPage(bool keepsScroll) {
    auto* page = new SettingsPageView(area_.navigation.settingsPage.value(), area_, model_, hosts_);
    auto* row = static_cast<QHBoxLayout*>(layout());
    if (page_ != nullptr) {
        if (keepsScroll) {
            // Both are read before the old page is hidden, because hiding it takes the focus away
            // from its controls.
            const int scrolled = page_->scroller()->verticalScrollBar()->value();
            const std::optional<qsizetype> focused = focusPlace(page_);
            // Once laid out, the new page scrolls to where the old one was, and the control that
            // had the focus (the language picker just used) has it again.
            QMetaObject::invokeMethod(
                page->scroller(),
                [page, scroller = page->scroller(), scrolled, focused] {
                    // A scroll bar limits its value to its range, which is still empty before the
                    // layout: a saved 300 set at once would end as 0. The scroller is the context
                    // of the queued call, so the call is dropped if the page is deleted first.
                    scroller->verticalScrollBar()->setValue(scrolled);
                    if (focused) {
                        // The place is a number and not a pointer, since the old page's controls
                        // are gone or going; it is looked up among the new ones.
                        const QList<QWidget*> controls = focusableControls(page);
                        // The new page may have fewer controls, for example when a grant button is
                        // no longer needed; then nothing is focused.
                        if (*focused < controls.size()) {
                            controls[*focused]->setFocus(Qt::OtherFocusReason);
                        }
                    }
                },
                Qt::QueuedConnection);
        }
        // replaceWidget() hands the old layout item to the caller, so it is deleted here; that
        // does not delete the widget, which is dealt with below. The new page takes over the old
        // one's place and stretch.
        delete row->replaceWidget(page_, page);
        page_->hide();
        // A card's own control may be what changed the page; it goes once its handler is done.
        page_->deleteLater();
    } else {
        // Taken only on the first call, from the constructor; the stretch gives the page all the
        // width beside the sidebar.
        row->addWidget(page, 1);
    }
    page_ = page;
    page_->show();
}

void SettingsView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The problem's card stands on top of the general page.
    if (area_.configurationFiles.configurationProblem().value().has_value()) {
        // Setting the page runs the observers, so the sidebar marks the general page and
        // showPage() makes it when it was not the page shown.
        area_.navigation.settingsPage.set(SettingsPage::general);
    }
}

} // namespace kestrune

#include "moc_SettingsView.cpp"
