#pragma once

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>
#include <string>
#include <string_view>

class QPainter;

namespace kestrune {

// A symbol in one colour on a rounded square washed with it.
class SymbolTile final : public QWidget {
    Q_OBJECT

public:
    SymbolTile(std::string symbolName, Tone tint, double size, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbolName_;
    Tone tint_;
    double size_;
};

// The symbol tile's drawing in a square.
void paintSymbolTile(QPainter& painter, const QRectF& bounds, std::string_view symbolName, const Tone& tint);

} // namespace kestrune
