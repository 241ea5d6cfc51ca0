#pragma once

#include "Platform/Values/TaggedValue.hpp"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace kestrune {

// Removes the parameters that only follow the reader (campaign tags, click identifiers) from a
// link. Only the query changes; every other part keeps its exact text. Pure.
struct TrackingParameters {
    struct SiteNames {
        std::string_view domain;
        std::span<const std::string_view> names;
    };

    class Outcome {
    public:
        enum class Kind { notALink, alreadyClean, cleaned };

        struct NotALink {
            bool operator==(const NotALink&) const = default;
        };
        struct AlreadyClean {
            bool operator==(const AlreadyClean&) const = default;
        };
        struct Cleaned {
            std::string address;
            std::size_t removed;
            bool operator==(const Cleaned&) const = default;
        };

        static Outcome notALink() { return Outcome(NotALink{}); }
        static Outcome alreadyClean() { return Outcome(AlreadyClean{}); }
        static Outcome cleaned(std::string address, std::size_t removed) {
            return Outcome(Cleaned{std::move(address), removed});
        }

        Kind kind() const { return Cases::kindOf(value_); }
        const Cleaned* asCleaned() const { return std::get_if<Cleaned>(&value_); }

        bool operator==(const Outcome&) const = default;

    private:
        using Cases =
            TaggedCases<TaggedCase<Kind::notALink, NotALink>, TaggedCase<Kind::alreadyClean, AlreadyClean>,
                        TaggedCase<Kind::cleaned, Cleaned>>;
        template <class Case>
        explicit Outcome(Case value)
            : value_(std::move(value)) {}

        Cases::Variant value_;
    };

    // Lower case. Removed from every link.
    static std::span<const std::string_view> globalNames();
    static std::span<const std::string_view> globalPrefixes();
    // Removed on the domain and its subdomains only.
    static std::span<const SiteNames> siteNames();

    static Outcome clean(std::string_view text);
};

} // namespace kestrune
