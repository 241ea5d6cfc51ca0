#pragma once

// The tray panel's routines: up to five, each with its mark, its name, how it stands and a button
// that runs it or, while it runs, stops it; below them, how many more the window lists.

#include "Platform/Values/Observable.hpp"
#include "VeskUI/MenuBar/Views/MenuBarPieces.hpp"

#include <QWidget>
#include <vector>

class QVBoxLayout;

namespace kestrune {

class RoutinesStore;
struct Routine;

class MenuBarRoutinesCard final : public QWidget {
    Q_OBJECT

public:
    // The store outlives the card.
    explicit MenuBarRoutinesCard(RoutinesStore& store, QWidget* parent = nullptr);

private:
    void build(QWidget& body, QVBoxLayout& rows);
    QWidget* row(const Routine& routine);

    RoutinesStore& store_;
    MenuBarBody body_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
