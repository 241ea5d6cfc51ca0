#pragma once

#include <string>

namespace kestrune {

class LightThemeDocumentError;

struct LightsStyleText {
    // The translated message for a style file that cannot be imported.
    static std::string importMessage(const LightThemeDocumentError& error);
};

} // namespace kestrune
