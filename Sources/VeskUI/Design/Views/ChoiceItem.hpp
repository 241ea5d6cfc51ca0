#pragma once

#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>
#include <string>

class QFont;
class QIcon;

namespace kestrune {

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

// How a choice's mark is drawn before its title: a symbol, or a short text on a plate.
struct ChoiceMarkLook {
    double symbolSize;
    const QWidget* widget;

    QFont badgeFont() const;
    // Nothing for a mark without a symbol or a text.
    double width(const ChoiceItem::Mark& mark) const;
    void draw(QPainter& painter, const QRectF& rect, const ChoiceItem::Mark& mark, const QColor& color) const;
    // For a menu's entry: the symbol alone, in the menu's text colour.
    QIcon menuIcon(const ChoiceItem::Mark& mark, const QColor& color) const;
};

} // namespace kestrune
