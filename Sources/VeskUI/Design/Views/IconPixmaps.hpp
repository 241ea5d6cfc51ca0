#pragma once

// The pixmaps of app and file icons. The desktop names each icon by its image file; every view that
// shows one (keycaps, the action editors, the key guide, profile rows) takes it from this one cache,
// so a file is read and scaled once per size, not at every repaint. Views only, on the main thread.

#include <QPixmap>
#include <filesystem>

namespace kestrune::IconPixmaps {

// The icon in a square of `side` logical pixels at the device pixel ratio, stretched to fill it; a
// null pixmap when the file cannot be read as an image (which is remembered as well).
QPixmap pixmap(const std::filesystem::path& file, double side, double devicePixelRatio);

} // namespace kestrune::IconPixmaps
