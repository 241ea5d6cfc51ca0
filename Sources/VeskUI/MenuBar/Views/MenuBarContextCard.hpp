#pragma once

// The middle of the tray panel: what is in force right now, one row each for the app in front and
// its profile, the knob mode, the keyboard's battery, the key colours and who decides them, the
// per-app colours or the time bands, and a keyboard that is away. Rows come and go with the running
// application; the card has no controls.

#include "Platform/Values/Observable.hpp"
#include "VeskUI/MenuBar/Views/MenuBarPieces.hpp"

#include <QWidget>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace kestrune {

class MenuBarStore;

class MenuBarContextCard final : public QWidget {
    Q_OBJECT

public:
    // The façade outlives the card.
    explicit MenuBarContextCard(MenuBarStore& store, QWidget* parent = nullptr);

    // The rows shown, top to bottom, each as assistive technologies read it.
    QStringList rowNames() const;

private:
    void build(QWidget& body, QVBoxLayout& rows);
    QWidget* addRow(QWidget* icon, const QString& title, const QString& detail, QWidget* trailing = nullptr);
    void addBatteryRow();
    void refreshBatteryAge();

    MenuBarStore& store_;
    QWidget* card_ = nullptr;
    QWidget* batteryRow_ = nullptr;
    std::vector<QWidget*> rows_;
    MenuBarBody body_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
