// Renders the design screens to PNG images:
//     vesk-snapshots [output-dir] [name-filter] [--look=name[,name…]]

#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/UIStrings.hpp"
#include "VeskUI/Snapshots/SnapshotCatalog.hpp"
#include "VeskUI/Snapshots/SnapshotRequest.hpp"
#include "VeskUI/Snapshots/SnapshotTool.hpp"

#include <QApplication>
#include <cstdio>
#include <fmt/format.h>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace kestrune;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // A refused command line is answered before anything of the interface starts.
    const auto request = SnapshotRequest::parse(arguments);
    if (!request) {
        fmt::print(stderr, "vesk-snapshots: {}\n", request.error().message());
        return 2;
    }

    // Always offscreen: the images must not depend on a display, its scale or its fonts' hinting.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    UIStrings::bootstrap();
    Animations::setInstant(true);
    return renderSnapshots(*request, SnapshotCatalog::screens(), stdout, stderr);
}
