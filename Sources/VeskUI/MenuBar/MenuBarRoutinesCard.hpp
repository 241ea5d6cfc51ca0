#pragma once

// The tray panel's routines: up to five, each with its mark, its name, how it stands and a button
// that runs it or, while it runs, stops it; below them, how many more the window lists.

#include "VeskUI/MenuBar/MenuBarPieces.hpp"
#include "VeskUI/Observable.hpp"

#include <QWidget>
#include <functional>
#include <vector>

class QVBoxLayout;

namespace kestrune {

class AppStore;
struct Routine;

class MenuBarRoutinesCard final : public QWidget {
    Q_OBJECT

public:
    // A routine's mark at a size.
    using MarkSlot = std::function<QWidget*(const Routine& routine, double size)>;

    // The store outlives the card.
    MenuBarRoutinesCard(AppStore& store, MarkSlot mark, QWidget* parent = nullptr);

private:
    void build(QWidget& body, QVBoxLayout& rows);
    QWidget* row(const Routine& routine);

    AppStore& store_;
    MarkSlot mark_;
    MenuBarBody body_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
