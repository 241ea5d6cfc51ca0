#pragma once

// The desktop's notifications: a bubble, and an entry in the desktop's list of them, that the
// person sees whatever window is in front.

#include <string>

namespace kestrune {

class DesktopNotifying {
public:
    virtual ~DesktopNotifying() = default;

    // Shows `body` under `summary`, both plain text, in place of the one shown before. Returns at
    // once; a desktop without a notification service shows nothing.
    virtual void notify(const std::string& summary, const std::string& body) = 0;
};

} // namespace kestrune
