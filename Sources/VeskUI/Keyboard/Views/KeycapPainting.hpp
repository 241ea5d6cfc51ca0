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
#include <functional>
#include <optional>
#include <string_view>

class QPainter;

namespace kestrune {

// A gradient from `top` at the rectangle's top edge to `bottom` at its bottom edge.
QLinearGradient verticalGradient(const QRectF& rect, const QColor& top, const QColor& bottom);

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
void paintConfigurableKeycap(QPainter& painter, const QRectF& rect, double unit,
                             const ConfigurableKeycapLook& look, const KeycapGlyph& glyph, KeyControl control,
                             double press);

// A key the program does not configure, in `colors` (`passiveKeycapColors`), with its printed
// legend or, for Win and Alt while the swap status is known, the Mac modifier it acts as.
void paintPassiveKeycap(QPainter& painter, const QRectF& rect, double unit, const KeycapColors& colors,
                        const KeyboardTones& tones, std::string_view legend,
                        const std::optional<ModifierFace>& modifierFace);

// A key of the lights view.
void paintLightKeycap(QPainter& painter, const QRectF& rect, double unit, const LightKeycapLook& look,
                      std::string_view legend, double press);

// The case and plate under the keys, filling the drawing from its top left.
void paintKeyboardCase(QPainter& painter, const KeyboardMetrics& metrics, const KeyboardPalette& palette);

} // namespace kestrune
