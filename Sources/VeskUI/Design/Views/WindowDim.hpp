#pragma once

// The veil a sheet lays over its window while it is open: what lies behind stays in sight, dimmed
// evenly, so the sheet reads as in front of the window instead of cut into it. It covers the
// window's whole content and follows its size; it takes no input, the sheet's modality does that.

#include <QWidget>

namespace kestrune {

class WindowDim final : public QWidget {
    Q_OBJECT

public:
    // Over the whole of `window`, above its children, until deleted.
    explicit WindowDim(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kestrune
