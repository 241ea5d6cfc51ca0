#pragma once

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>
#include <string>

namespace kestrune {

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

} // namespace kestrune
