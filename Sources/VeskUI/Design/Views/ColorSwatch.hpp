#pragma once

#include "VeskRules/Appearance/RGBColor.hpp"
#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>
#include <functional>

namespace kestrune {

// What a colour swatch stands for.
struct SwatchKind {
    enum class Kind { color, desktopAccent, off };
    Kind kind = Kind::off;
    RGBColor color{0};
    static SwatchKind of(RGBColor color) { return {Kind::color, color}; }
    static SwatchKind desktopAccent() { return {Kind::desktopAccent, RGBColor(0)}; }
    static SwatchKind off() { return {Kind::off, RGBColor(0)}; }
    bool operator==(const SwatchKind& other) const {
        return kind == other.kind && (kind != Kind::color || color == other.color);
    }
};

// A round colour choice; the one in force carries an accent ring.
class ColorSwatch final : public ControlButton {
    Q_OBJECT

public:
    ColorSwatch(SwatchKind kind, bool isSelected, QString title, QWidget* parent = nullptr);
    void setSelected(bool isSelected);
    // Where the desktop's accent comes from; the fallback accent until set.
    static void setDesktopAccent(std::function<RGBColor()> accent);
    static RGBColor desktopAccent();
    QSize sizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SwatchKind kind_;
    bool isSelected_;
};

} // namespace kestrune
