#pragma once

// Tagged values (an enumeration of kinds, one payload per kind) keep their payloads in a
// `std::variant`. The variant and the kind enumeration are two lists that must agree; rather than
// keeping them in the same order by hand, each payload is paired with its kind once:
//
//     using Cases = TaggedCases<TaggedCase<Kind::fixed, Fixed>, TaggedCase<Kind::modes, Cycle>>;
//     Cases::Variant value_;
//     Kind kind() const { return Cases::kindOf(value_); }
//
// A list that names a kind twice, mixes enumerations or leaves a gap does not compile; for an
// enumeration with a KESTRUNE_ENUM table, its last cases cannot be left out either.

#include "Platform/Values/EnumTable.hpp"

#include <array>
#include <cstddef>
#include <type_traits>
#include <variant>

namespace kestrune {

template <auto tag, class Payload> struct TaggedCase {
    static constexpr auto kind = tag;
    using Type = Payload;
};

namespace tagged_detail {

template <class First, class...> struct FirstOf {
    using Type = First;
};

template <class Kind>
constexpr bool hasEnumTable = requires { kestruneEnumNames(static_cast<Kind*>(nullptr)); };

template <class Kind, std::size_t N> constexpr bool namesEachFirstCaseOnce(const std::array<Kind, N>& kinds) {
    std::array<bool, N> seen{};
    for (const Kind kind : kinds) {
        const auto index = static_cast<std::size_t>(kind);
        if (index >= N || seen[index]) {
            return false;
        }
        seen[index] = true;
    }
    return true;
}

template <class... Cases>
constexpr bool wellFormed = [] {
    if constexpr (sizeof...(Cases) == 0) {
        return false;
    } else {
        using Kind = std::remove_cv_t<decltype(FirstOf<Cases...>::Type::kind)>;
        if constexpr (!std::is_enum_v<Kind> ||
                      !(std::is_same_v<std::remove_cv_t<decltype(Cases::kind)>, Kind> && ...)) {
            return false;
        } else {
            constexpr std::array<Kind, sizeof...(Cases)> kinds{Cases::kind...};
            if constexpr (hasEnumTable<Kind>) {
                if (enumCount<Kind> != kinds.size()) {
                    return false;
                }
            }
            return namesEachFirstCaseOnce(kinds);
        }
    }
}();

} // namespace tagged_detail

// True when the cases pair every kind of one enumeration with exactly one payload.
template <class... Cases>
concept TaggedCaseList = tagged_detail::wellFormed<Cases...>;

template <class... Cases>
    requires TaggedCaseList<Cases...>
struct TaggedCases {
    using Kind = std::remove_cv_t<decltype(tagged_detail::FirstOf<Cases...>::Type::kind)>;
    using Variant = std::variant<typename Cases::Type...>;

    static constexpr Kind kindOf(const Variant& value) { return kinds[value.index()]; }

private:
    static constexpr std::array<Kind, sizeof...(Cases)> kinds{Cases::kind...};
};

} // namespace kestrune
