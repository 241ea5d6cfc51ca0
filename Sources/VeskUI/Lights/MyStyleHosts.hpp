#pragma once

// What the custom tab takes from outside the lights: the file panels its style files go through,
// and the card of colour schemes with their weekly time bands that its schedules sheet holds.

#include <functional>

class QWidget;

namespace kestrune {

class KeyLightsStore;
class FilePanels;

struct MyStyleHosts {
    using SchemesCard = std::function<QWidget*(KeyLightsStore& keyLights, QWidget* parent)>;

    // Must outlive the tab.
    FilePanels* filePanels = nullptr;
    // Made anew each time the sheet opens; none leaves the sheet with its header and text only.
    SchemesCard schemesCard;

    // The ones the application ships.
    static MyStyleHosts shipped();
};

} // namespace kestrune
