#pragma once

// The interactive drawing of the keyboard on the keyboard tab: the case, every key of the layout in
// place and the knob. In the functions view each configurable key shows the glyph of its function
// and a click selects it (or the knob) for the side panel; the Win and Alt keys show the Mac
// modifier they act as. In the lights view every key is a light keycap that a click picks for
// painting (Shift or Ctrl adds to the pick) and the knob is dimmed.
//
// One widget paints it all: the case and the passive keys once per look and size, the interactive
// keys over them. The interactive keys are button children at their places, which take the
// pointer, the keyboard focus and the accessibility names; a change of one repaints only its place.

#include "VeskUI/Keyboard/KeyboardKeyButton.hpp"
#include "VeskUI/Keyboard/KeyboardLayout.hpp"

#include <QPixmap>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

class AppStore;
class MainModel;

class KeyboardIllustration final : public QWidget {
    Q_OBJECT

public:
    KeyboardIllustration(AppStore& store, MainModel& model, const KeyboardMetrics& metrics,
                         const KeyboardLayout& layout = KeyboardLayout::r38(), QWidget* parent = nullptr);
    ~KeyboardIllustration() override;

    // The widget leaves room around the drawing for the shadows and glows that spill out of it.
    QSize sizeHint() const override;
    // Where the drawing lies in the widget: (layout width + 0.9) by (layout height + 0.9) key
    // units, and the case's lip of 0.2 key units below it.
    QRectF drawingRect() const;
    // The interactive key of a placement ("f5", "knob", "r1-0"); null when the view shows none there.
    KeyboardKeyButton* keyButton(std::string_view placementID) const;
    // The whole drawing's opacity: the stage fades a keyboard that is not connected.
    void setDrawingOpacity(double opacity);
    double drawingOpacity() const { return opacity_; }
    // The Win or Alt key's help holder; null while the swap status is unknown.
    QWidget* modifierKey(std::string_view placementID) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Shown;
    // Reads the store again and brings every key up to date.
    void refresh();
    void rebuildKeys();
    void paintBase(QPainter& painter);
    void paintFunctionKeys(QPainter& painter, const QRect& dirty);
    void paintLightKeys(QPainter& painter, const QRect& dirty);
    void paintKnob(QPainter& painter);
    void repaintKey(const KeyboardKeyButton* key);
    void clickLightKey(const std::string& placementID, bool extending);

    AppStore& store_;
    MainModel& model_;
    KeyboardMetrics metrics_;
    const KeyboardLayout& layout_;
    std::unique_ptr<Shown> shown_;
    std::map<std::string, KeyboardKeyButton*, std::less<>> keys_;
    std::map<std::string, QWidget*, std::less<>> modifierKeys_;
    QPixmap base_;
    double opacity_ = 1;
    std::vector<std::shared_ptr<void>> subscriptions_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>();
};

} // namespace kestrune
