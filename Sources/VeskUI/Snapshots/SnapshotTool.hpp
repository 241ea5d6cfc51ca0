#pragma once

// The workings of the snapshot tool: from its parsed command line it picks the screens by name first,
// then builds, renders and destroys them one at a time in every look asked for (in the language asked
// for, else the process's own), and writes
// <directory>/<look>/<name>.png at twice the screen's size in points. Rendering is offscreen with
// every animation instant, on a main loop that only runs ready work and a clock that never moves,
// so two runs give the same bytes.

#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <QImage>
#include <cstdio>
#include <memory>
#include <vector>

namespace kestrune {

struct SnapshotLook;
struct SnapshotRequest;

// Renders single screens; one at a time, on the GUI thread of a running QApplication.
class SnapshotRenderer {
public:
    static constexpr int scale = 2;

    SnapshotRenderer();
    ~SnapshotRenderer();
    SnapshotRenderer(const SnapshotRenderer&) = delete;
    SnapshotRenderer& operator=(const SnapshotRenderer&) = delete;

    // Builds the screen in the look, lets it settle, draws it and destroys it again. The theme
    // starts from the look alone every time: nothing a screen set (a profile's accent) reaches the
    // next one.
    QImage render(const SnapshotScreen& screen, const SnapshotLook& look);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Renders what the request selects of the catalogue's screens, reporting to `out` and `error`: 0 when
// every image was written, 1 when one could not be.
int renderSnapshots(const SnapshotRequest& request, std::vector<SnapshotScreen> catalogue, std::FILE* out,
                    std::FILE* error);

} // namespace kestrune
