#pragma once

#include "Platform/Text/Url.hpp"
#include "VeskRules/Safety/AddressRefusal.hpp"

#include <cstddef>
#include <expected>
#include <span>
#include <string_view>

namespace kestrune {

// Which typed addresses may be opened. Schemes that run code or reach local and remote files are
// refused whatever else the address says, and wherever another scheme wraps them, because the desktop's
// opener would hand them to a file manager, a mounter or an interpreter rather than a browser. Pure; callable
// from any thread.
struct URLSafety {
    // The longest address accepted, in characters after trimming.
    static constexpr std::size_t maxLength = 4096;

    // Lower case.
    static std::span<const std::string_view> refusedSchemes();

    // http and https, in any case: what a browser opens. Any other scheme is handed to an app of
    // the desktop's choosing.
    static bool isWebScheme(std::string_view scheme);

    // The address to open: "https://" is put in front when no scheme was written ("example.com/x",
    // "example.com:8080"), http and https addresses must name a host, and ports must fit in 16 bits.
    static std::expected<Url, AddressRefusal> resolve(std::string_view typed);
};

} // namespace kestrune
