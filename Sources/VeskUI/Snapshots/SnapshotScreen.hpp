#pragma once

// One named design screen: a view of the interface in a fixed state, built from fixture data at a
// fixed size. A catalogue lists its screens by name and size and builds each only when the tool
// renders it, so that choosing a few screens by name costs nothing for the others.

#include <QSize>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace kestrune {

class Calendar;
class Clock;
class Executor;
class ThemeCenter;
class UuidGenerator;

// What the screens are built on while the tool renders: a main loop that runs only ready work (its
// timers never come due), the fixed clock and calendar, the theme centre in the look being rendered,
// and a predictable source of identifiers.
struct SnapshotContext {
    Executor& mainLoop;
    const Clock& clock;
    const Calendar& calendar;
    ThemeCenter& theme;
    UuidGenerator& ids;
};

// A built screen: the widget drawn, and what it draws from (stores, services), released after it.
struct SnapshotView {
    std::shared_ptr<void> model;
    std::unique_ptr<QWidget> widget;
};

struct SnapshotScreen {
    using Builder = std::function<SnapshotView(SnapshotContext&)>;

    // Lower-case words and numbers joined by hyphens.
    std::string name;
    // In points; the image has twice as many pixels each way.
    QSize size;
    Builder build;
    // Drawn as the active window is drawn; other screens as Qt draws a window that is not active.
    bool inKeyWindow = false;
};

} // namespace kestrune
