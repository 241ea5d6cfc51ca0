#pragma once

// The shared controls. Each keeps only what the pointer and the keyboard do to it; what is in
// force comes from its owner, who hears of presses through a callback. Colours come from the theme
// at every paint.

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

class AnchoredPopup;

// The on/off switch: a capsule filled with the accent when on, glowing when the theme glows.
class NeonSwitch final : public ControlButton {
    Q_OBJECT

public:
    NeonSwitch(QString label, bool showsLabel, QWidget* parent = nullptr);
    void setSmall(bool small);
    bool isSmall() const { return small_; }
    // Where the knob is drawn, from 0 (off) to 1 (on); it follows with the quick spring.
    double knobPosition() const { return knob_.value(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    QString label_;
    bool showsLabel_;
    bool small_ = false;
    AnimatedValue knob_;
};

// One choice of a choice bar or a menu picker: its value (also its identity), a symbol or a short
// badge, and a title already translated.
struct ChoiceItem {
    struct Mark {
        enum class Kind { symbol, badge };
        Kind kind = Kind::symbol;
        std::string text;
    };
    std::string value;
    Mark mark;
    std::string title;
};

// Choices side by side; the one equal to the selection is highlighted.
class ChoiceBar final : public QWidget {
    Q_OBJECT

public:
    ChoiceBar(std::vector<ChoiceItem> items, std::string selection, QString label,
              std::function<void(const std::string&)> onSelect, QWidget* parent = nullptr);
    void setSelection(std::string selection);
    QSize sizeHint() const override;
    // The segment buttons, in item order.
    const std::vector<ControlButton*>& segments() const { return segments_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutSegments();

    std::vector<ChoiceItem> items_;
    std::string selection_;
    std::vector<ControlButton*> segments_;
};

// One choice out of a list, in a menu behind a capsule showing the current one.
class MenuPicker final : public ControlButton {
    Q_OBJECT

public:
    MenuPicker(std::vector<ChoiceItem> items, std::string selection, QString label,
               std::function<void(const std::string&)> onSelect, QWidget* parent = nullptr);
    void setSelection(std::string selection);
    // The first item whose value is the selection.
    const ChoiceItem* current() const;
    QSize sizeHint() const override;
    // The menu's entries; the checked one is the current choice.
    QMenu* menu() const { return menu_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildMenu();

    std::vector<ChoiceItem> items_;
    std::string selection_;
    std::function<void(const std::string&)> onSelect_;
    QMenu* menu_;
};

// How an info button is read out and draws its symbol and text; the kit's own by default.
struct InfoButtonLook {
    std::string_view accessibleName = "Saiba mais"; // translated
    Theme::TextStyle textStyle = Theme::Typography::caption;
    int textWidth = 250;
    double symbolSize = 15;
};

// A small info symbol: its text as a tooltip, and in a popover below it on a click.
class InfoButton final : public ControlButton {
    Q_OBJECT

public:
    explicit InfoButton(QString text, QWidget* parent = nullptr, const InfoButtonLook& look = {});
    bool isShowing() const;
    AnchoredPopup* popover() const { return popover_; }
    QSize sizeHint() const override { return {22, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AnchoredPopup* popover_;
    double symbolSize_;
};

// A round symbol button on a plate of its prominence; its title is its tooltip and spoken name.
class IconButton : public ControlButton {
    Q_OBJECT

public:
    IconButton(std::string symbolName, QString title, IconProminence prominence, double size,
               QWidget* parent = nullptr);
    void setTitle(const QString& title);
    void setProminence(IconProminence prominence);
    void setSymbolName(std::string symbolName);
    const std::string& symbolName() const { return symbolName_; }
    double pressScale() const { return scale_.value(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbolName_;
    IconProminence prominence_;
    double size_;
    AnimatedValue scale_;
};

// The icon button's face without the button.
class IconDisc final : public QWidget {
    Q_OBJECT

public:
    IconDisc(std::string symbolName, IconProminence prominence, double size, bool isActive,
             QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbolName_;
    IconProminence prominence_;
    double size_;
    bool isActive_;
};

// The main window's round button: tinted, prominent, quiet or neutral; hovering changes it at once.
class MainIconButton final : public ControlButton {
    Q_OBJECT

public:
    struct Look {
        std::optional<Tone> tint;
        bool isProminent = false;
        bool isQuiet = false;
    };
    MainIconButton(std::string symbolName, QString label, Look look, double size, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbolName_;
    Look look_;
    double size_;
};

// Paints a plate and its symbol into a square.
void paintPlate(QPainter& painter, const QRectF& square, const PlateLook& look, std::string_view symbolName,
                double symbolSize);

} // namespace kestrune
