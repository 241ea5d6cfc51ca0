#pragma once

// How the tray panel's parts build their rows again when what they show changes.

#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace kestrune {

// Holds a part's rows in one body that is built anew, with the theme in force, whenever `rebuild`
// runs and whenever the theme changes. The old body leaves at once and is deleted once the event
// that replaced it is over, so a button may rebuild the part it sits in.
class MenuBarBody final {
public:
    MenuBarBody(QWidget* owner, std::function<void(QWidget& body, QVBoxLayout& rows)> build);
    void rebuild();

private:
    QWidget* owner_;
    std::function<void(QWidget&, QVBoxLayout&)> build_;
    QWidget* body_ = nullptr;
};

} // namespace kestrune
