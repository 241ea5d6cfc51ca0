#pragma once

#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>

namespace kestrune {

// A round lamp in a colour, glowing when lit.
class StatusLamp final : public QWidget {
    Q_OBJECT

public:
    StatusLamp(Tone colour, double size, bool isLit, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Tone colour_;
    double size_;
    bool isLit_;
};

} // namespace kestrune
