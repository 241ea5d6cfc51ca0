#pragma once

// A design screen whose content is a sheet or a list rather than a window: the content where the
// screen places it, and the theme's base colour on the whole screen around it, as behind a sheet.

#include <QWidget>

namespace kestrune {

class SnapshotBaseFrame final : public QWidget {
    Q_OBJECT

public:
    SnapshotBaseFrame(QWidget* content, Qt::Alignment alignment, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kestrune
