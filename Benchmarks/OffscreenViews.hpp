#pragma once

// The application's views built in the benchmark's own process, on the offscreen platform, whose
// widgets the raster engine paints in software as on an X desktop: over in-memory services, on a
// loop and a clock the benchmark moves.

#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskLighting/State/LightsSettings.hpp"
#include "VeskUI/Snapshots/PreviewAppStore.hpp"
#include "VeskUI/Window/MainWindowView.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace kestrune {

class ThemeCenter;

// The one Qt Widgets application, offscreen, and the theme the views read: made on the first call.
ThemeCenter& offscreenTheme();

// The processor time this thread has taken so far, in seconds: what painting costs it.
double threadSeconds();

// Runs what is due on the loop and in Qt's queue until neither has more: the windows are painted.
void settle(ManualExecutor& mainLoop);

// A store over in-memory services on a connected keyboard running `settings`: the simulation's
// clock moves with the loop's.
struct OffscreenStore {
    ManualExecutor mainLoop;
    SequenceUuidGenerator ids;
    PreviewAppStore preview;

    explicit OffscreenStore(LightsSettings settings);

    AppStore& store() { return *preview.store; }
    // Moves the loop and the store's clock on together.
    void pass(std::chrono::nanoseconds time);
};

// Answers that every file a key opens is there.
void everyFileIsThere(std::string path, std::function<void(bool)> answer);

// The main window over the store at its smallest size, not shown yet.
std::unique_ptr<MainWindowView> offscreenMainWindow(AppStore& store);

} // namespace kestrune
