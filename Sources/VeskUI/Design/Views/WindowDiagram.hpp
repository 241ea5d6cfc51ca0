#pragma once

#include "VeskUI/Design/ControlStyles.hpp"

#include <QWidget>

namespace kestrune {

// A tiny screen with the region a window command gives the window, and the side it is thrown to.
class WindowDiagram final : public QWidget {
    Q_OBJECT

public:
    WindowDiagram(WindowDiagramSpec spec, bool isActive, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {26, 18}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WindowDiagramSpec spec_;
    bool isActive_;
};

} // namespace kestrune
