#pragma once

// Where a style file comes from or goes to, asked through the desktop's file panels: one existing
// ".vesktheme" file and no folder to open, a file of that kind to save, new folders allowed. The
// panels only choose; reading and writing are the store's.

#include "VeskUI/Design/Views/FilePanels.hpp"

#include <string>

namespace kestrune {

struct LightStyleFilePanels {
    static OpenItemRequest importRequest();
    // `fileName` is proposed as it stands: the caller has made it a file's name.
    static SaveFileRequest exportRequest(const std::string& fileName);
};

} // namespace kestrune
