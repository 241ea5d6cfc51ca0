#pragma once

// Generic tables for enumerations without payload whose stored text is the case name.
//
//     KESTRUNE_ENUM(KeyControl, f1, f2, pageUp, knobPress);
//
// declares `enum class KeyControl` and its table once; then
//     rawValue(KeyControl::pageUp)          -> "pageUp"
//     fromRaw<KeyControl>("pageUp")         -> KeyControl::pageUp (exact, case-sensitive)
//     allCases<KeyControl>()                -> every case in declaration order
//
// A case whose name is a C++ keyword is written with a trailing underscore (`default_`); its
// stored text is the name without it ("default"). Cases take no explicit values: the table relies
// on them being numbered 0, 1, 2, … in declaration order.
//
// An enumeration whose stored texts differ from its case names declares its own table with
// `kestruneEnumNames`, returning the texts in case order:
//
//     enum class AppLanguage { system, pt, en, es };
//     constexpr std::array<std::string_view, 4> kestruneEnumNames(AppLanguage*) { return {...}; }

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace kestrune {

namespace enum_detail {

constexpr bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

constexpr std::size_t countCases(std::string_view list) {
    std::size_t count = 1;
    for (char c : list) {
        count += c == ',' ? 1 : 0;
    }
    return count;
}

template <std::size_t N> constexpr std::array<std::string_view, N> splitCases(std::string_view list) {
    std::array<std::string_view, N> names{};
    std::size_t index = 0;
    while (index < N) {
        const std::size_t comma = list.find(',');
        std::string_view name = list.substr(0, comma);
        while (!name.empty() && isSpace(name.front())) {
            name.remove_prefix(1);
        }
        while (!name.empty() && isSpace(name.back())) {
            name.remove_suffix(1);
        }
        if (!name.empty() && name.back() == '_') {
            name.remove_suffix(1);
        }
        names[index++] = name;
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    return names;
}

} // namespace enum_detail

// The texts of E in case order, found by argument-dependent lookup of `kestruneEnumNames(E*)`.
template <class E> inline constexpr auto enumNames = kestruneEnumNames(static_cast<E*>(nullptr));

template <class E> inline constexpr std::size_t enumCount = enumNames<E>.size();

template <class E>
inline constexpr auto enumCases = [] {
    std::array<E, enumCount<E>> all{};
    for (std::size_t index = 0; index < all.size(); ++index) {
        all[index] = static_cast<E>(index);
    }
    return all;
}();

template <class E> constexpr std::string_view rawValue(E value) {
    return enumNames<E>[static_cast<std::size_t>(value)];
}

template <class E> constexpr std::optional<E> fromRaw(std::string_view text) {
    for (std::size_t index = 0; index < enumCount<E>; ++index) {
        if (enumNames<E>[index] == text) {
            return static_cast<E>(index);
        }
    }
    return std::nullopt;
}

template <class E> constexpr const std::array<E, enumCount<E>>& allCases() {
    return enumCases<E>;
}

} // namespace kestrune

#define KESTRUNE_ENUM(Name, ...)                                                                             \
    enum class Name { __VA_ARGS__ };                                                                         \
    constexpr auto kestruneEnumNames(Name*) {                                                                \
        return ::kestrune::enum_detail::splitCases<::kestrune::enum_detail::countCases(#__VA_ARGS__)>(       \
            #__VA_ARGS__);                                                                                   \
    }                                                                                                        \
    static_assert(true, "")
