#pragma once

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>
#include <optional>
#include <string>

namespace kestrune {

// The main window's round button: tinted, prominent, quiet or neutral; hovering changes it at once.
class MainIconButton final : public ControlButton {
    Q_OBJECT

public:
    struct Look {
        std::optional<Tone> tint;
        bool isProminent = false;
        bool isQuiet = false;
    };
    MainIconButton(std::string symbolName, QString label, Look look, double size, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbolName_;
    Look look_;
    double size_;
};

} // namespace kestrune
