#pragma once

// A 128-bit identifier. Its text is the upper-case 8-4-4-4-12 form
// ("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"); reading accepts either case, and nothing but that
// exact 36-character form. New identifiers come from a `UuidGenerator`, so tests can predict them.

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

class Uuid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    // The nil identifier (all zero).
    constexpr Uuid() = default;
    constexpr explicit Uuid(const Bytes& bytes)
        : bytes_(bytes) {}

    static std::optional<Uuid> fromString(std::string_view text);
    // A version-4 (random) identifier from the kernel's random source.
    static Uuid random();

    std::string text() const;
    constexpr const Bytes& bytes() const { return bytes_; }
    constexpr int version() const { return bytes_[6] >> 4; }

    constexpr auto operator<=>(const Uuid&) const = default;

private:
    Bytes bytes_{};
};

} // namespace kestrune

template <> struct std::hash<kestrune::Uuid> {
    std::size_t operator()(const kestrune::Uuid& uuid) const noexcept;
};
