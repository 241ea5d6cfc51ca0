#pragma once

// Painting the drawn keyboard's pieces from their looks: the keycap body around a legend, the
// selection ring, the configurable, passive and light keycaps, the Win and Alt legends, and the
// case under the keys. Views only; each function paints into the rectangle it is given.

#include "VeskUI/Actions/KeycapGlyph.hpp"
#include "VeskUI/Design/KeyboardLayout.hpp"
#include "VeskUI/Keyboard/KeycapStyle.hpp"
#include "VeskUI/Keyboard/Views/KeyboardPalette.hpp"

#include <QLinearGradient>
#include <QRectF>
#include <array>
#include <functional>
#include <optional>
#include <string_view>

class QPainter;

namespace kestrune {

// A gradient from `top` at the rectangle's top edge to `bottom` at its bottom edge.
QLinearGradient verticalGradient(const QRectF& rect, const QColor& top, const QColor& bottom);

// What a keycap's surface shows: the colours of its body, how far it is pressed (0 to 1), the wash
// over its face, the key's own colour as a rim, its legend or glyph (`content`, painted on the
// face it is given), and what is laid over the whole of it.
struct KeycapSurface {
    KeycapColors colors;
    double press = 0;
    Tone wash = clearTone;
    std::optional<KeyColorMark> colorMark;
    double colorMarkOpacity = 1;
    double opacity = 1; // of the whole surface
    std::function<void(QPainter& painter, const QRectF& face)> content;
    double brightness = 0; // added over the cap, outside its opacity
    // A legend in one ink over all the rest, whose ink follows the light (a light keycap's).
    std::function<void(QPainter& painter, const QRectF& face, const QColor& ink)> inkedLegend;
    Tone legendInk = clearTone;
};

// A surface is painted in four layers, which its light leaves as they are, and after them the
// light's own parts: the underglow after the shadow, while the key is tinted in its light the tint
// of its side and then of its face, and an inked legend after the top. A drawing whose lights move
// keeps the layers and paints only the light's parts anew.
enum class KeycapLayer { shadow, side, face, top };
inline constexpr std::array keycapLayers{KeycapLayer::shadow, KeycapLayer::side, KeycapLayer::face,
                                         KeycapLayer::top};
void paintKeycapLayer(QPainter& painter, KeycapLayer layer, const QRectF& rect, double unit,
                      const KeycapSurface& surface);
// Whether the light paints anything after `layer` on this surface.
bool paintsKeycapLight(KeycapLayer after, const KeycapSurface& surface);
// The colour of what the light paints after `layer`: the underglow after the shadow, the tint after
// the side and the face, the legend's ink after the top.
Tone keycapLightTone(KeycapLayer after, const KeycapSurface& surface);
void paintKeycapLight(QPainter& painter, KeycapLayer after, const QRectF& rect, double unit,
                      const KeycapSurface& surface);
// Where a keycap filling `rect` paints: its drop shadow and its underglow reach beyond the cap,
// most of all below it.
QRectF keycapPaintedBounds(const QRectF& rect, double unit);
void paintKeycapBrightness(QPainter& painter, const QRectF& rect, double unit, double brightness);
// Every layer and light part of the surface, and its brightness, in `rect`.
void paintKeycap(QPainter& painter, const QRectF& rect, double unit, const KeycapSurface& surface);

// The body of one keycap filling `rect`, `press` (0 to 1) of the way down, with the key's own
// colour as a rim on the face when it has one; `content` paints the legend on the face it is given.
void paintKeycapSurface(QPainter& painter, const QRectF& rect, double unit, const KeycapColors& colors,
                        double press, const Tone& wash, const std::optional<KeyColorMark>& colorMark,
                        double colorMarkOpacity, const std::function<void(const QRectF& face)>& content);

// The light spilling under one keycap filling `rect`, which its surface draws with it: a drawing
// that keeps its caps and draws only their light anew draws this under caps of a clear underglow.
void paintKeycapUnderglow(QPainter& painter, const QRectF& rect, double unit, const Tone& underglow);

// The ring around a keycap (a rounded rectangle of the keycap's corner) or, with `isCircle`, a knob:
// its glow goes under the cap, its line over it.
void paintSelectionGlow(QPainter& painter, const QRectF& cap, double unit, const SelectionRingLook& look,
                        bool isCircle);
void paintSelectionRing(QPainter& painter, const QRectF& cap, double unit, const SelectionRingLook& look,
                        bool isCircle);

// A configurable key of the functions view.
KeycapSurface configurableKeycapSurface(double unit, const ConfigurableKeycapLook& look,
                                        const KeycapGlyph& glyph, KeyControl control, double press);

// A key the program does not configure, in `colors` (`passiveKeycapColors`), with its printed
// legend or, for Win and Alt while the swap status is known, the modifier (Super or Alt) it acts as.
void paintPassiveKeycap(QPainter& painter, const QRectF& rect, double unit, const KeycapColors& colors,
                        const KeyboardTones& tones, std::string_view legend,
                        const std::optional<ModifierFace>& modifierFace);

// A key of the lights view.
KeycapSurface lightKeycapSurface(double unit, const LightKeycapLook& look, std::string_view legend,
                                 double press);

// The case and plate under the keys, filling the drawing from its top left.
void paintKeyboardCase(QPainter& painter, const KeyboardMetrics& metrics, const KeyboardPalette& palette);

} // namespace kestrune
