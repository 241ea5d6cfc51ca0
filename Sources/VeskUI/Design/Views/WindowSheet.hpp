#pragma once

// A sheet: a dialog that holds only its window, not the whole application, and dims that window
// while it is open. Its title names it to a screen reader. The focus leaving with a control the
// sheet hides or rebuilds (a band deleted, an editor done) goes to its successor, as in the main
// window, never on to the sheet's next control ("Close").

#include "VeskUI/Design/Views/FocusSuccession.hpp"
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
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void lift();

    QPointer<WindowDim> dim_;
    FocusSuccession* succession_;
};

} // namespace kestrune
