#pragma once

// A keycap drawn straight from a keyboard look, without the main drawing's tones: the key guide's
// keys, and the small slab of keys that previews each look in the appearance settings.

#include "VeskRules/Appearance/AppearanceSettings.hpp"
#include "VeskUI/Design/Tone.hpp"

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace kestrune {

// The colours and depth of a look keycap `height` points high.
struct LookKeycapLook {
    Tone base; // the cap's side
    Tone faceTop, faceBottom;
    Tone border;      // inside the face's edge
    Tone ink;         // what the content is drawn in
    Tone glow;        // the backlight under the cap; clear for none
    double depth = 0; // points the face stands above the base
    double glowRadius = 0;
    double opacity = 1;
    bool operator==(const LookKeycapLook&) const = default;
};
LookKeycapLook lookKeycapLook(const KeyboardLook& look, double height, bool isDimmed);

// The miniature's case and knob.
struct LookMiniatureLook {
    Tone caseTop, caseBottom, caseBorder;
    Tone knobFill, knobBorder, knobPointer;
    bool operator==(const LookMiniatureLook&) const = default;
};
LookMiniatureLook lookMiniatureLook(const KeyboardLook& look);

// The look keycap filling `rect`; `content` draws on its face in the colour it is given.
void paintLookKeycap(QPainter& painter, const QRectF& rect, const KeyboardLook& look, double cornerRadius,
                     bool isDimmed,
                     const std::function<void(const QRectF& face, const QColor& ink)>& content);

// A row of look keycaps with the legends, and a knob when asked, on a piece of case.
class KeyboardLookMiniature final : public QWidget {
    Q_OBJECT

public:
    KeyboardLookMiniature(KeyboardLook look, std::vector<std::string> legends, double unit, bool showsKnob,
                          QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // Below this side the caps show a dash in place of their legend.
    static constexpr double smallestLegendUnit = 26;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KeyboardLook look_;
    std::vector<std::string> legends_;
    double unit_;
    bool showsKnob_;
};

} // namespace kestrune
