/*
 * Restyles an application's menus, scroll bars and spin boxes over Qt's Fusion style; whatever it
 * does not handle goes on to the wrapped style. Menus take their translucency when polished, and
 * the painting code later reads that attribute to choose a rounded card or a plain rectangle. One
 * helper computes the scroll handle for both hit testing and painting, so the two agree. Spin
 * boxes lose their step buttons and are drawn as one rounded field.
 */
#include "VeskUI/Design/Views/KitStyle.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/OutlinedWindow.hpp"
#include "VeskUI/Design/Views/PopoverCard.hpp"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QStyleOptionSlider>
#include <algorithm>

namespace kestrune {

namespace {

// Serves both the reported metric and the handle's own computation, which have to agree.
constexpr int scrollHandleMinimum = 28;
// Applies to painting only: the rectangle that takes the pointer keeps the bar's full thickness.
constexpr double scrollHandleInset = 2;
// Also the side inset of a spin box's edit field, which keeps the text clear of the rounded
// corners.
constexpr double timeFieldRadius = 7;
constexpr double menuRowRadius = Theme::Radius::control;
constexpr int menuSeparatorInset = 8;

// The menu's rows in the look's text colours, whatever palette the menu's window carries.
QPalette menuRowPalette(QPalette palette) {
    // All three text roles get the same colour, so a row looks the same whichever of them the
    // wrapped style reads.
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, colorOf(Palette::textPrimary()));
        palette.setColor(QPalette::Inactive, role, colorOf(Palette::textPrimary()));
        palette.setColor(QPalette::Disabled, role, colorOf(Palette::textTertiary()));
    }
    // A check box in a row is a field on the card, not a white square.
    palette.setColor(QPalette::Base, popoverFill());
    palette.setColor(QPalette::Window, popoverFill());
    return palette;
}

// Where nothing composites, a menu's window is opaque and corners cut round would show black: the
// menu is then a plain rectangle in the popover's colours, filled to its edge.
bool isOpaqueMenu(const QWidget* menu) {
    // Without a widget the answer is false, so the rounded shape is drawn.
    return menu != nullptr && !menu->testAttribute(Qt::WA_TranslucentBackground);
}

QPainterPath menuEdge(const QRect& rect, const QWidget* menu) {
    if (isOpaqueMenu(menu)) {
        QPainterPath square;
        // The half-pixel inset centres a one-wide line on the outermost pixels: for a rectangle
        // 100 wide at 0 the edge runs from 0.5 to 99.5 and fills pixels 0 and 99 entirely.
        square.addRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));
        return square;
    }
    return popoverOutline(rect);
}

// The handle's place along a bar without buttons: the whole length is the track.
QRect scrollHandle(const QStyleOptionSlider& bar) {
    // The handle's share of the track is the page's share of range plus page. With length 200,
    // range 300 and page 100 it is 200 * 100 / 400 = 50. With range 1900 the share would be 10, so
    // it is raised to 28. An empty range gives a handle as long as the bar. The product is taken
    // in long long, since length times page can exceed an int. The lower bound is capped at the
    // length because std::clamp needs its bounds in order, even on a bar shorter than 28.
    const bool horizontal = bar.orientation == Qt::Horizontal;
    const int length = horizontal ? bar.rect.width() : bar.rect.height();
    const int range = bar.maximum - bar.minimum;
    const int handle = range <= 0 ? length
                                  : std::clamp(static_cast<int>(static_cast<long long>(length) *
                                                                bar.pageStep / (range + bar.pageStep)),
                                               std::min(scrollHandleMinimum, length), length);
    // The handle's start can travel only over what the handle leaves free: with length 200 and
    // handle 50, the middle value of the range puts it at 75.
    const int start = QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition,
                                                      length - handle, bar.upsideDown);
    return horizontal ? QRect(bar.rect.left() + start, bar.rect.top(), handle, bar.rect.height())
                      : QRect(bar.rect.left(), bar.rect.top() + start, bar.rect.width(), handle);
}

} // namespace

// The proxy takes ownership of the Fusion style it wraps.
KitStyle::KitStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void KitStyle::install() {
    // A repeated call keeps the style already in place. The application owns the style it is
    // given, so nothing here deletes it.
    if (qobject_cast<KitStyle*>(QApplication::style()) == nullptr) {
        QApplication::setStyle(new KitStyle);
    }
}

int KitStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_ScrollBarExtent:
        return scrollBarExtent;
    case PM_ScrollBarSliderMin:
        return scrollHandleMinimum;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        return menuMargin;
    // Matches the one-wide pen that strokes the menu's edge.
    case PM_MenuPanelWidth:
        return 1;
    case PM_ScrollView_ScrollBarOverlap:
    case PM_ScrollView_ScrollBarSpacing:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void KitStyle::polish(QWidget* widget) {
    if (qobject_cast<QMenu*>(widget) != nullptr) {
        // This attribute is what isOpaqueMenu reads later, so it decides between the rounded and
        // the square menu for both the panel and the edge.
        widget->setAttribute(Qt::WA_TranslucentBackground, desktopComposites());
    }
    QProxyStyle::polish(widget);
}

void KitStyle::unpolish(QWidget* widget) {
    if (qobject_cast<QMenu*>(widget) != nullptr) {
        // Undoes what polish set, so a menu passed to another style does not keep the
        // translucency.
        widget->setAttribute(Qt::WA_TranslucentBackground, false);
    }
    QProxyStyle::unpolish(widget);
}

void KitStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    if (element == PE_PanelMenu || element == PE_FrameMenu) {
        // The panel lies under the rows and the edge over them, so a lit row never covers the edge.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (element == PE_PanelMenu && isOpaqueMenu(widget)) {
            painter->fillRect(option->rect, popoverFill());
        } else if (element == PE_PanelMenu) {
            painter->fillPath(popoverOutline(option->rect), popoverFill());
        } else {
            // Square corners, so that a rectangle's edge reaches its corner pixels.
            QPen edge(popoverEdge(), 1);
            edge.setJoinStyle(Qt::MiterJoin);
            painter->strokePath(menuEdge(option->rect, widget), edge);
        }
        painter->restore();
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void KitStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const {
    if (element == CE_MenuEmptyArea) {
        // Nothing is painted here, so the panel's own fill stays visible below the rows.
        return;
    }
    if (element == CE_MenuItem) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            if (item->menuItemType == QStyleOptionMenuItem::Separator) {
                // The separator stops short of both ends: in a row 200 wide at 0, whose last pixel
                // is 199, it runs from 8 to 191.
                const double y = QRectF(item->rect).center().y();
                painter->setPen(QPen(colorOf(Palette::hairline()), 1));
                painter->drawLine(QPointF(item->rect.left() + menuSeparatorInset, y),
                                  QPointF(item->rect.right() - menuSeparatorInset, y));
                painter->restore();
                return;
            }
            // A disabled row gets no plate even while it is the current one.
            if ((item->state & State_Selected) != 0 && (item->state & State_Enabled) != 0) {
                painter->fillPath(roundedPath(QRectF(item->rect), menuRowRadius),
                                  colorOf(Palette::fillHover()));
            }
            // Restored before the row is handed on, so the wrapped style starts with the painter
            // as the caller set it up.
            painter->restore();
            // The wrapped style lays out the check, icon, text, shortcut and arrow; the plate above is
            // the only highlight, so the row is handed on as not selected.
            QStyleOptionMenuItem row = *item;
            row.state &= ~State_Selected;
            row.palette = menuRowPalette(item->palette);
            QProxyStyle::drawControl(element, &row, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

int KitStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const {
    if (hint == SH_ScrollBar_ContextMenu) {
        return 0;
    }
    // A menu's disabled rows are the look's tertiary text; an etched copy beneath reads as an underline.
    if (hint == SH_EtchDisabledText && qobject_cast<const QMenu*>(widget) != nullptr) {
        // Limited to menus; for other widgets, or with no widget, the wrapped style decides.
        return 0;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QRect KitStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                               const QWidget* widget) const {
    if (control == CC_ScrollBar) {
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            // The groove and both page areas are laid out around this one rectangle, so they meet
            // it without gap or overlap. With a handle over pixels 75 to 124 of a 200-long bar,
            // the areas are 0 to 74 and 125 to 199. A handle at the very start leaves the first
            // area empty.
            const QRect handle = scrollHandle(*bar);
            const bool horizontal = bar->orientation == Qt::Horizontal;
            switch (part) {
            case SC_ScrollBarAddLine:
            case SC_ScrollBarSubLine:
                // Empty rectangles leave no line buttons to press, which is why scrollHandle can
                // use the whole length as track.
                return {};
            case SC_ScrollBarGroove:
                return bar->rect;
            case SC_ScrollBarSlider:
                return handle;
            case SC_ScrollBarSubPage:
                return horizontal ? QRect(bar->rect.topLeft(), QPoint(handle.left() - 1, bar->rect.bottom()))
                                  : QRect(bar->rect.topLeft(), QPoint(bar->rect.right(), handle.top() - 1));
            case SC_ScrollBarAddPage:
                return horizontal
                           ? QRect(QPoint(handle.right() + 1, bar->rect.top()), bar->rect.bottomRight())
                           : QRect(QPoint(bar->rect.left(), handle.bottom() + 1), bar->rect.bottomRight());
            default:
                break;
            }
        }
    }
    if (control == CC_SpinBox && (part == SC_SpinBoxUp || part == SC_SpinBoxDown)) {
        // With no rectangle for the step buttons, the edit field can take the full width less its
        // insets.
        return {};
    }
    if (control == CC_SpinBox && part == SC_SpinBoxEditField) {
        // A field 80 wide leaves 66 for the text; the single pixel above and below keeps the
        // editor off the border.
        return option->rect.adjusted(static_cast<int>(timeFieldRadius), 1, -static_cast<int>(timeFieldRadius),
                                     -1);
    }
    return QProxyStyle::subControlRect(control, option, part, widget);
}

void KitStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                  QPainter* painter, const QWidget* widget) const {
    if (control == CC_ScrollBar) {
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            // With nothing to scroll the bar stays blank, although scrollHandle would return a
            // full-length handle.
            if (bar->maximum <= bar->minimum) {
                return;
            }
            // The stronger colour shows while the slider is the active part or the bar is pressed.
            const bool active =
                (bar->activeSubControls & SC_ScrollBarSlider) != 0 || (bar->state & State_Sunken) != 0;
            const QRectF handle =
                QRectF(scrollHandle(*bar))
                    .adjusted(scrollHandleInset, scrollHandleInset, -scrollHandleInset, -scrollHandleInset);
            // Half the shorter side gives fully round ends in either orientation: a handle 6 thick
            // after the inset gets a radius of 3.
            const double radius = std::min(handle.width(), handle.height()) / 2;
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->fillPath(roundedPath(handle, radius),
                              colorOf(active ? Palette::textSecondary() : Palette::textTertiary(), 0.6));
            painter->restore();
            return;
        }
    }
    if (control == CC_SpinBox) {
        const QRectF field = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath shape = roundedPath(field, timeFieldRadius);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(shape, colorOf(Palette::fill()));
        // Focus changes both the colour and the width of the outline, from 1 to 1.5; the fill
        // stays as it is.
        const bool focused = (option->state & State_HasFocus) != 0;
        painter->setPen(QPen(colorOf(focused ? Palette::accent() : Palette::hairline()), focused ? 1.5 : 1));
        painter->drawPath(shape);
        painter->restore();
        // Only the field's background and outline are drawn here; the wrapped style is skipped, so
        // it adds no frame or buttons of its own.
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

} // namespace kestrune

#include "moc_KitStyle.cpp"
