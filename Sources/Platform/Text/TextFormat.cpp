/*
 * Expands printf-like format strings and writes doubles in the style of "%g". `formatText` copies
 * literal text up to each "%", lets `readDirective` identify what follows, and has the next
 * argument append itself. Unknown directives and those left without an argument stay in the output
 * as written, and surplus arguments are ignored.
 */
#include "Platform/Text/TextFormat.hpp"

#include <array>
#include <charconv>
#include <optional>
#include <utility>

namespace kestrune {

namespace {

// Zero padding as printf does it: the sign counts towards the width and the zeros follow it.
template <class Number> void appendDecimal(std::string& out, Number value, int minWidth) {
    std::array<char, 24> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    std::string_view written(text.data(), static_cast<std::size_t>(end - text.data()));
    // Measured while the sign is still in `written`: -5 at width 3 has two characters, so one zero
    // is added, giving "-05". `cmp_less` keeps a negative width from turning into a huge unsigned
    // one.
    const std::size_t padding =
        std::cmp_less(written.size(), minWidth) ? static_cast<std::size_t>(minWidth) - written.size() : 0;
    if (written.starts_with('-')) {
        out.push_back('-');
        written.remove_prefix(1);
    }
    out.append(padding, '0');
    out.append(written);
}

struct Directive {
    std::size_t length; // bytes of the directive, "%" included
    bool takesArgument;
    int minWidth;
};

// Reads the directive that starts with the "%" at `format[0]`; none for anything unknown.
std::optional<Directive> readDirective(std::string_view format) {
    if (format.size() < 2) {
        return std::nullopt;
    }
    switch (format[1]) {
    case '%':
        return Directive{2, false, 0};
    case '@':
    case 'd':
        return Directive{2, true, 0};
    case '0':
        // The width is a single digit from 1 to 9: "%05d" gives width 5, while "%010d" is not
        // recognised.
        if (format.size() >= 4 && format[2] >= '1' && format[2] <= '9' && format[3] == 'd') {
            return Directive{4, true, format[2] - '0'};
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

void FormatArgument::appendTo(std::string& out, int minWidth) const {
    std::visit(
        [&](const auto& value) {
            // Text ignores the width, and the type held, not the directive's letter, decides how a
            // value is written.
            if constexpr (std::same_as<std::decay_t<decltype(value)>, std::string_view>) {
                out.append(value);
            } else {
                appendDecimal(out, value, minWidth);
            }
        },
        value_);
}

std::string formatText(std::string_view format, std::span<const FormatArgument> arguments) {
    std::string out;
    out.reserve(format.size());
    std::size_t nextArgument = 0;
    std::size_t position = 0;
    while (position < format.size()) {
        const std::size_t percent = format.find('%', position);
        if (percent == std::string_view::npos) {
            out.append(format.substr(position));
            break;
        }
        out.append(format.substr(position, percent - position));
        const std::optional<Directive> directive = readDirective(format.substr(percent));
        if (!directive) {
            out.push_back('%');
            // Only the "%" is consumed, so in "%x%d" the "x" is copied as text and "%d" still
            // takes an argument.
            position = percent + 1;
            continue;
        }
        if (!directive->takesArgument) {
            out.push_back('%');
        } else if (nextArgument < arguments.size()) {
            arguments[nextArgument++].appendTo(out, directive->minWidth);
        } else {
            out.append(format.substr(percent, directive->length));
        }
        // The scan moves through `format` alone, so a "%" inside an inserted argument is never
        // read as a directive.
        position = percent + directive->length;
    }
    return out;
}

std::string formatNumberG(double value) {
    // Longest "%g" output: sign, six digits, point, "e-308" and change.
    std::array<char, 32> text{};
    // Six significant digits, whatever the C locale: 1234567.0 gives "1.23457e+06".
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, 6);
    return std::string(text.data(), end);
}

} // namespace kestrune
