#pragma once

// The program's one address parser (RFC 3986). Everything that takes an address apart goes through
// here, so that no two places disagree on where a scheme ends or what the host is.

#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

// `text` with every byte for which `keeps` is false written as "%XX" (upper-case hexadecimal).
std::string percentEncoded(std::string_view text, bool (*keeps)(unsigned char byte));
// `text` with every "%XX" turned back into its byte; none when a "%" is not followed by two
// hexadecimal digits. The bytes may be anything, NUL and text that is not UTF-8 included.
std::optional<std::string> percentDecoded(std::string_view text);

// An absolute address: a scheme and what follows it, checked against RFC 3986 as a whole.
class Url {
public:
    // Parses `text` as an absolute address. Bytes outside ASCII and the ASCII characters that an
    // address may never hold as they are (`"`, `<`, `>`, `\`, `^`, `` ` ``, `{`, `|`, `}`) are
    // percent-encoded first, as browsers do, so that a host or path in any script survives; white
    // space and control characters are not, and make the text invalid. None when the text is not an
    // address or has no scheme.
    static std::optional<Url> parse(std::string_view text);

    // The address as parsed (after percent-encoding).
    const std::string& text() const { return text_; }
    // The scheme as written, without the ":".
    std::string_view scheme() const;
    // The host of the authority ("" for "https://"); none when the address has no authority ("//").
    std::optional<std::string_view> host() const;
    // The port as written after the host; none when there is none.
    std::optional<std::string_view> port() const;
    // The user and password before the host ("ana:secret" of "https://ana:secret@host"); none when
    // the authority names none.
    std::optional<std::string_view> userInfo() const;
    // The path ("" when there is none), without query and fragment.
    std::string_view path() const;

    bool operator==(const Url&) const = default;

private:
    struct Range {
        std::size_t offset = 0;
        std::size_t length = 0;
        bool operator==(const Range&) const = default;
    };

    Url() = default;
    std::string_view slice(Range range) const {
        return std::string_view(text_).substr(range.offset, range.length);
    }

    std::string text_;
    Range scheme_;
    std::optional<Range> host_;
    std::optional<Range> port_;
    std::optional<Range> userInfo_;
    Range path_;
};

} // namespace kestrune
