/*
 * Holds one `FilePanels` for the whole process, Qt's own dialog until replaced; replacing it
 * destroys the former, ending references to it.
 */
#include "VeskUI/Design/Views/DesktopFilePanels.hpp"

namespace kestrune {

namespace {

std::unique_ptr<FilePanels>& chosenDesktopPanels() {
    static std::unique_ptr<FilePanels> panels = std::make_unique<DialogFilePanels>();
    return panels;
}

} // namespace

FilePanels& desktopFilePanels() {
    return *chosenDesktopPanels();
}

void useDesktopFilePanels(std::unique_ptr<FilePanels> panels) {
    chosenDesktopPanels() = std::move(panels);
}

} // namespace kestrune
