#pragma once

// The keyboard tab: the profile bar, the drawn keyboard on its stage, the switch between the keys'
// functions and the lights, and below it the side panel of the view shown. A click on empty space
// clears the selection of the view. The area keeps nothing of its own: the view, the selected
// control and the picked light keys are the store's.
//
// Every size is the main window layout's for the area's size. A new key unit means a new drawing,
// so while the window is being resized the old drawing is shown scaled, and the new one is made
// once the size has rested.

#include "Platform/Executors/Executor.hpp"
#include "Platform/Values/Observable.hpp"
#include "VeskUI/Keyboard/Views/KeyboardHosts.hpp"
#include "VeskUI/Services/WindowPlaces.hpp"
#include "VeskUI/Window/MainWindowLayout.hpp"

#include <QPixmap>
#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace kestrune {

class AppStore;
class KeyboardStage;
class MainModel;
class SegmentedControl;

// The choice between the views the keyboard offers; empty with fewer than two.
class KeyboardViewSwitch final : public QWidget {
    Q_OBJECT

public:
    explicit KeyboardViewSwitch(AppStore& store, QWidget* parent = nullptr);
    // Null while there is nothing to choose.
    SegmentedControl* control() const { return control_; }

private:
    void refresh();

    AppStore& store_;
    std::vector<KeyboardView> offered_;
    SegmentedControl* control_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

class KeyboardArea final : public QWidget {
    Q_OBJECT

public:
    // How long the size must rest before the drawing is made again for a new key unit.
    static constexpr std::chrono::milliseconds resizeRest{150};

    KeyboardArea(AppStore& store, MainModel& model, KeyboardHosts hosts, QWidget* parent = nullptr);
    ~KeyboardArea() override;

    const MainWindowLayout& windowLayout() const { return layout_; }
    KeyboardStage* stage() const { return stage_; }
    KeyboardViewSwitch* viewSwitch() const { return switch_; }
    // The configuration panel or the lights panel.
    QWidget* panel() const { return panel_; }
    // The old drawing scaled to the new size is shown in place of the stage.
    bool isDrawingScaled() const { return !scaledPicture_.isNull(); }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    void followSize();
    // The least height the panel shows its controls in, as its layout now asks.
    double panelNeed() const;
    void makeStage();
    void showPanel(bool fades);
    void clickEmptySpace();

    AppStore& store_;
    MainModel& model_;
    KeyboardHosts hosts_;
    MainWindowLayout layout_;
    QWidget* profileBar_ = nullptr;
    KeyboardStage* stage_ = nullptr;
    KeyboardViewSwitch* switch_;
    QWidget* panel_ = nullptr;
    std::optional<KeyboardView> panelView_;
    // The stage as last drawn, with the drawing's place in it, while a resize goes on.
    QPixmap scaledPicture_;
    QRectF pictureDrawing_;
    double pictureUnit_ = 0;
    TimerHandle rest_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>();
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
