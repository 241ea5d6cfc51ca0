#pragma once

#include <string>
#include <utility>

namespace kestrune {

// The one failure the window shows. The message is a Portuguese source sentence (or one a lower
// layer already translated); the window translates it when it shows it. A passing notice is a
// toast the window clears after a while; a lasting one stays until its cause is gone or the user
// closes it.
struct FailureNotice {
    std::string message;
    bool isLasting = false;

    static FailureNotice passing(std::string message) { return {std::move(message), false}; }
    static FailureNotice lasting(std::string message) { return {std::move(message), true}; }

    bool operator==(const FailureNotice&) const = default;
};

} // namespace kestrune
