#pragma once

// The main window's settings area: the sidebar of the three pages, a hairline, and the page the
// window's navigation names, whose cards stand in their places. While the area is on screen the status is
// read again every 1.5 s and whenever the application becomes active, so that the permission rows and the
// sidebar's marks follow what the user changes in the system meanwhile.

#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Settings/SettingsAreaAccess.hpp"
#include "VeskUI/Settings/SettingsPlaces.hpp"

#include <QWidget>
#include <chrono>
#include <functional>
#include <vector>

class QLabel;
class QScrollArea;

namespace kestrune {

class Subscription;
class MainModel;
class SettingsSidebarRow;

// The cards that other parts of the interface build; a card without a view leaves no trace.
struct SettingsSectionHosts {
    using View = std::function<QWidget*(const SettingsAreaAccess& area, MainModel& model)>;

    // The card of an unreadable or newer configuration file, on top of the general page.
    View configurationProblem;
    // The import and export card of the general page.
    View configuration;

    static SettingsSectionHosts shipped();
};

// One row per page, each taking the focus in turn; the arrow keys open the page above or below
// and take the focus there.
class SettingsSidebar final : public QWidget {
    Q_OBJECT

public:
    explicit SettingsSidebar(SettingsAreaAccess area, QWidget* parent = nullptr);
    // In page order.
    const std::vector<SettingsSidebarRow*>& rows() const { return rows_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void render();
    void focusSelectedRow(Qt::FocusReason reason);

    SettingsAreaAccess area_;
    std::vector<SettingsSidebarRow*> rows_;
    std::vector<Subscription> subscriptions_;
};

class SettingsSidebarRow final : public ControlButton {
    Q_OBJECT

public:
    SettingsSidebarRow(SettingsPage page, QWidget* parent = nullptr);
    void present(bool isSelected, bool needsAttention);
    SettingsPage page() const { return page_; }
    bool isSelected() const { return isSelected_; }
    bool needsAttention() const { return needsAttention_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void nextCheckState() override {}

private:
    SettingsPage page_;
    bool isSelected_ = false;
    bool needsAttention_ = false;
};

// One page: its title over the scrolling cards.
class SettingsPageView final : public QWidget {
    Q_OBJECT

public:
    SettingsPageView(SettingsPage page, const SettingsAreaAccess& area, MainModel& model,
                     const SettingsSectionHosts& hosts, QWidget* parent = nullptr);
    SettingsPage page() const { return page_; }
    QLabel* heading() const { return heading_; }
    QScrollArea* scroller() const { return scroller_; }
    // The first column, as wide as the page asks.
    QWidget* firstColumn() const { return firstColumn_; }

private:
    SettingsPage page_;
    QLabel* heading_;
    QScrollArea* scroller_;
    QWidget* firstColumn_;
};

class SettingsView final : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds statusInterval{1500};

    // The model outlives the view.
    SettingsView(SettingsAreaAccess area, MainModel& model,
                 SettingsSectionHosts hosts = SettingsSectionHosts::shipped(), QWidget* parent = nullptr);
    SettingsSidebar* sidebar() const { return sidebar_; }
    SettingsPageView* pageView() const { return page_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A new page starts at the top with fresh cards; a new language or look keeps the place.
    void showPage(bool keepsScroll);

    SettingsAreaAccess area_;
    MainModel& model_;
    SettingsSectionHosts hosts_;
    SettingsSidebar* sidebar_;
    SettingsPageView* page_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
