#pragma once

#include <QWidget>

namespace kestrune {

// A separator line one logical pixel thick: across when horizontal, upright when vertical.
class Hairline final : public QWidget {
    Q_OBJECT

public:
    explicit Hairline(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kestrune
