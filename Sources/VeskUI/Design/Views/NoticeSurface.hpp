#pragma once

#include <QWidget>

namespace kestrune {

// The raised card the main window's notices sit on, with a warning rim.
class NoticeSurface final : public QWidget {
    Q_OBJECT

public:
    // The room the card leaves around itself for its shadow, which falls below it.
    static constexpr QMargins shadowRoom{10, 4, 10, 14};

    explicit NoticeSurface(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The warning symbol that leads a notice.
class NoticeIcon final : public QWidget {
    Q_OBJECT

public:
    explicit NoticeIcon(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {18, 18}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kestrune
