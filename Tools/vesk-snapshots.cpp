// Renders the design screens to PNG images:
//     vesk-snapshots [output-dir] [name-filter] [--look=name[,name…]] [--language=pt|en|es]

#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Snapshots/SnapshotCatalog.hpp"
#include "VeskUI/Snapshots/SnapshotRequest.hpp"
#include "VeskUI/Snapshots/SnapshotTool.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <fmt/format.h>
#include <string>
#include <vector>

namespace {

QtMessageHandler qtHandler = nullptr;

// The offscreen platform says on every shown window that it keeps no size hints, which only matter
// to a window manager; everything else Qt says is passed on.
void dropSizeHintNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message == QLatin1String("This plugin does not support propagateSizeHints()")) {
        return;
    }
    qtHandler(type, context, message);
}

} // namespace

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
    qtHandler = qInstallMessageHandler(dropSizeHintNotes);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    // What the application's windows show as its own icon.
    QApplication::setWindowIcon(QIcon(QStringLiteral(KESTRUNE_ICON_FILE)));
    UIStrings::bootstrap();
    Animations::setInstant(true);
    return renderSnapshots(*request, SnapshotCatalog::screens(), stdout, stderr);
}
