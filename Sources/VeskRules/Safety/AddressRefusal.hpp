#pragma once

#include "Platform/Values/TaggedValue.hpp"

#include <string>
#include <utility>
#include <variant>

namespace kestrune {

// Why an address typed by the user or found in a preset is not opened.
class AddressRefusal {
public:
    enum class Kind { forbiddenScheme, invalid };

    struct ForbiddenScheme {
        std::string scheme; // lower case, without ":"
        bool operator==(const ForbiddenScheme&) const = default;
    };
    struct Invalid {
        bool operator==(const Invalid&) const = default;
    };

    static AddressRefusal forbiddenScheme(std::string scheme) {
        return AddressRefusal(ForbiddenScheme{std::move(scheme)});
    }
    static AddressRefusal invalid() { return AddressRefusal(Invalid{}); }

    Kind kind() const { return Cases::kindOf(value_); }
    template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }

    // The sentence for the user in the language in force; it names the scheme, never the address.
    std::string message() const;

    bool operator==(const AddressRefusal&) const = default;

private:
    using Cases =
        TaggedCases<TaggedCase<Kind::forbiddenScheme, ForbiddenScheme>, TaggedCase<Kind::invalid, Invalid>>;
    using Value = Cases::Variant;

    explicit AddressRefusal(Value value)
        : value_(std::move(value)) {}

    Value value_;
};

} // namespace kestrune
