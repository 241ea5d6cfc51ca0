#pragma once

// The file panels the views show: those the application chose at its start (the desktop's file
// chooser through its portal), else Qt's own dialog.

#include "VeskUI/Design/Views/FilePanels.hpp"

#include <memory>

namespace kestrune {

FilePanels& desktopFilePanels();
// Set before any view shows a panel; they stay until set again.
void useDesktopFilePanels(std::unique_ptr<FilePanels> panels);

} // namespace kestrune
