#pragma once

// What a second launch asks of the running instance, as it travels in one datagram: show the main
// window, after opening the files it was started with, if any.
//
// The bytes are "show" alone, or "open\n" followed by each file's path with a NUL after it. A path
// may hold any byte but NUL (spaces, line breaks, bytes that are not UTF-8), so NUL is the one safe
// separator; the closing NUL tells a whole request from a cut one. Decoding takes the bytes as data
// only and refuses anything else whole.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

struct ActivationRequest {
    // The most a request may take; a larger one is refused by the receiver unread.
    static constexpr std::size_t largestSize = 64 * 1024;

    // Absolute paths; none: only show the window.
    std::vector<std::filesystem::path> files;

    // How many of the leading files go into the request: it stops at the first one that would
    // make it larger than `largestSize`, or that cannot be sent (a path that is not absolute).
    std::size_t filesThatFit() const;
    // The request with the files that fit.
    std::string encoded() const;
    // None unless `bytes` is exactly a request as `encoded` makes them.
    static std::optional<ActivationRequest> decode(std::string_view bytes);

    bool operator==(const ActivationRequest&) const = default;
};

} // namespace kestrune
