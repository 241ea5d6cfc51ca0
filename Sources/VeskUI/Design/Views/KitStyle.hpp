#pragma once

// The design kit's drawing of Qt's own controls that the views keep: thin scroll bars without
// arrow buttons, a rounded handle in the look's colours over a clear track, and spin and time fields
// as rounded fields without their step buttons (the arrow keys and the wheel step them). Every
// other control is drawn by the style it wraps.

#include <QProxyStyle>

namespace kestrune {

class KitStyle final : public QProxyStyle {
    Q_OBJECT

public:
    static constexpr int scrollBarExtent = 10;

    // Makes the kit's style the application's, once; later calls change nothing.
    static void install();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

private:
    KitStyle();
};

} // namespace kestrune
