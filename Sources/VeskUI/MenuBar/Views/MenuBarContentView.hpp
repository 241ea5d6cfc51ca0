#pragma once

// Everything the tray icon opens: a panel 320 wide that says whether the application is working,
// lists what needs attention (missing permissions, a failure that stays, a configuration that could
// not be read, a low battery, the pause), shows the context in force and the routines, and ends
// with pause or resume, help and the main window. It reads the running application through the
// panel's façade and acts only through it and its services.

#include "Platform/Values/Observable.hpp"
#include "VeskUI/MenuBar/Views/MenuBarPieces.hpp"
#include "VeskUI/MenuBar/Views/MenuBarRoutinesCard.hpp"

#include <QWidget>
#include <vector>

class QVBoxLayout;

namespace kestrune {

class MenuBarStore;
class MenuBarContextCard;

class MenuBarContentView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int width = 320;

    // The façade outlives the panel.
    explicit MenuBarContentView(MenuBarStore& store, QWidget* parent = nullptr);

protected:
    // A panel that appears asks for a fresh battery reading.
    void showEvent(QShowEvent* event) override;

private:
    void build(QWidget& body, QVBoxLayout& items);
    QWidget* header();
    void addCallouts(QVBoxLayout& items);
    QWidget* commands();

    MenuBarStore& store_;
    QWidget* backdrop_;
    MenuBarBody body_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
