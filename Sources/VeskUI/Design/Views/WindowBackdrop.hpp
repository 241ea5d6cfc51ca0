#pragma once

#include <QWidget>

namespace kestrune {

// The window's background: the backdrop gradient and, when the theme glows, the accent's haze.
class WindowBackdrop final : public QWidget {
    Q_OBJECT

public:
    explicit WindowBackdrop(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void followTheme();
};

} // namespace kestrune
