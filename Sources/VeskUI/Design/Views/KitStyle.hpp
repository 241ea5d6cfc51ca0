#pragma once

// The design kit's drawing of Qt's own controls that the views keep: thin scroll bars without
// arrow buttons, a rounded handle in the look's colours over a clear track, and spin and time fields
// as rounded fields without their step buttons (the arrow keys and the wheel step them), and Qt's
// own menus as the kit's popover surface: a rounded card in the look's colours whose rows light up
// as rounded plates (a plain rectangle where the desktop does not composite). Every other control is drawn by
// the style it wraps.

#include <QProxyStyle>

namespace kestrune {

class KitStyle final : public QProxyStyle {
    Q_OBJECT

public:
    static constexpr int scrollBarExtent = 10;
    // Keeps the first and last rows of a menu clear of its rounded corners.
    static constexpr int menuMargin = 6;

    // Makes the kit's style the application's, once; later calls change nothing.
    static void install();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    // A menu's window is see-through where the desktop composites, so that its rounded corners show
    // what lies behind them; elsewhere it is opaque and the menu a plain rectangle.
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

private:
    KitStyle();
};

} // namespace kestrune
