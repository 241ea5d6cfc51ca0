#pragma once

// A sheet: a dialog that holds only its window, not the whole application, and dims that window
// while it is open. Its title names it to a screen reader.

#include "VeskUI/Design/Views/WindowDim.hpp"

#include <QDialog>
#include <QPointer>

namespace kestrune {

class WindowSheet : public QDialog {
    Q_OBJECT

public:
    WindowSheet(QWidget* window, const QString& title);
    ~WindowSheet() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void lift();

    QPointer<WindowDim> dim_;
};

} // namespace kestrune
