#pragma once

// Fills a (translated) format text with typed arguments in one pass, so that a user's text put into a
// message is never read as a format itself.
//
// Directives, arguments taken in order:
//   "%@"   the next argument as text (an integer argument is written in decimal);
//   "%d"   the next argument as a decimal integer (a text argument is written as it is);
//   "%0Nd" with N from 1 to 9: the next integer zero-padded to a width of N, the sign included, as
//          printf does ("%02d" of 7 is "07", of -7 is "-7");
//   "%%"   one "%".
// A directive with no argument left stays as written; anything else after "%" (an unknown directive,
// a "%" at the end) is copied unchanged. Numbers are written in the C locale.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace kestrune {

template <class T>
concept FormatInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, wchar_t> &&
    !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

// One argument: a view of a text (which must outlive the call, as temporaries in the call do) or an
// integer. Booleans and character types are refused so that they are not written as numbers by mistake.
class FormatArgument {
public:
    FormatArgument(std::string_view text)
        : value_(text) {}
    FormatArgument(const std::string& text)
        : value_(std::string_view(text)) {}
    FormatArgument(const char* text)
        : value_(std::string_view(text)) {}
    template <FormatInteger I> FormatArgument(I value) {
        if constexpr (std::is_signed_v<I>) {
            value_ = static_cast<std::int64_t>(value);
        } else {
            value_ = static_cast<std::uint64_t>(value);
        }
    }

    // Appends the argument as it is (a text) or in decimal (an integer), zero-padded to `minWidth`.
    void appendTo(std::string& out, int minWidth = 0) const;

private:
    std::variant<std::string_view, std::int64_t, std::uint64_t> value_;
};

[[nodiscard]] std::string formatText(std::string_view format, std::span<const FormatArgument> arguments);
[[nodiscard]] inline std::string formatText(std::string_view format,
                                            std::initializer_list<FormatArgument> arguments) {
    return formatText(format, std::span<const FormatArgument>(arguments.begin(), arguments.size()));
}

// The printf "%g" form of a finite number in the C locale: six significant digits, no trailing zeros,
// an exponent of at least two digits when one is used (2.5 → "2.5", 5.0 → "5", 1e-7 → "1e-07").
[[nodiscard]] std::string formatNumberG(double value);

} // namespace kestrune
