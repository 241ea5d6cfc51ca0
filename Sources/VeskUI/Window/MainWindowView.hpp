#pragma once

// The root of the main window. Until onboarding is done it shows the onboarding under the
// configuration-problem banner; afterwards the header, the banner and the area the store names,
// with the failure toast over them. It owns the window's model and starts its loads, keeps the
// theme's accent on the profile the keyboard area edits, takes preset files dropped on the window,
// shows the help sheet when the store asks for it, and quits on Ctrl+Q.

#include "Platform/Values/Observable.hpp"
#include "VeskRules/AppLanguage.hpp"
#include "VeskRules/Appearance/AppearanceSettings.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Services/WindowPlaces.hpp"
#include "VeskUI/Window/MainWindowAreas.hpp"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

class QDialog;
class QScrollArea;
class QVBoxLayout;

namespace kestrune {

class AppStore;
class FocusSuccession;
class Hairline;
class MainFailureToast;
class MainHeader;
class ThemeCenter;

class MainWindowView final : public QWidget {
    Q_OBJECT

public:
    // The least room the header and the areas are laid out for; in a smaller window (a small
    // screen's) they scroll.
    static constexpr QSize minimumSize{1040, 700};
    // What a sheet's title bar and frame take beside its content, at most, on the desktops we meet.
    static constexpr int sheetTitleBarRoom = 40;
    // How tall a sheet designed `designed` tall is on a screen whose panels leave `available`: as
    // designed where it fits, else what is left beside its title bar.
    static int sheetHeightWithin(int designed, int available) {
        return std::min(designed, available - sheetTitleBarRoom);
    }

    // The store and the theme outlive the view; `paths` answers whether the files keys open exist.
    MainWindowView(AppStore& store, ThemeCenter& theme, PathPresence::Probe paths, MainWindowAreas areas,
                   QWidget* parent = nullptr);
    ~MainWindowView() override;

    MainModel& model() { return model_; }
    bool showsOnboarding() const { return showsOnboarding_; }
    // None while onboarding shows.
    MainHeader* header() const { return header_; }
    QWidget* area() const { return area_; }
    MainFailureToast* toast() const { return toast_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Tab follows the page's reading order.
    bool focusNextPrevChild(bool next) override;

private:
    // What rebuilds the header and the keyboard area: a change of language or appearance.
    struct LookKey {
        AppLanguage language;
        AppearanceSettings appearance;
        bool operator==(const LookKey&) const = default;
    };

    LookKey currentLook() const;
    void showBranch();
    void showHeader();
    void showArea();
    void lookMayHaveChanged();
    void followAccent();
    void checkKeyboardView();
    void showHelpIfAsked();
    void revealPresetsIfAsked();
    void placeToast();
    // A hosted view, or an empty place that stretches where it is not there yet.
    QWidget* hosted(const MainWindowAreas::View& view, bool stretches);

    AppStore& store_;
    ThemeCenter& theme_;
    MainWindowAreas areas_;
    MainModel model_;
    LookKey look_;
    bool showsOnboarding_ = false;
    QWidget* backdrop_;
    QScrollArea* scroller_;
    FocusSuccession* succession_;
    QVBoxLayout* column_ = nullptr;
    QWidget* content_ = nullptr;
    MainHeader* header_ = nullptr;
    Hairline* headerLine_ = nullptr;
    QWidget* banner_ = nullptr;
    QWidget* area_ = nullptr;
    MainArea shownArea_ = MainArea::keyboard;
    MainFailureToast* toast_ = nullptr;
    QPointer<QDialog> help_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
