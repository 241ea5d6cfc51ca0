#pragma once

#include <QWidget>

namespace kestrune {

// The hairline between rows, starting where the rows' texts start.
class RowDivider final : public QWidget {
    Q_OBJECT

public:
    explicit RowDivider(QWidget* parent = nullptr);
};

} // namespace kestrune
