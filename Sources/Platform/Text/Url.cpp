#include "Platform/Text/Url.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <memory>
#include <uriparser/Uri.h>

namespace kestrune {

namespace {

// ASCII characters that RFC 3986 allows nowhere in an address, but that people paste in paths and
// queries; browsers send them percent-encoded.
constexpr std::string_view neverAllowedAscii = "\"<>\\^`{|}";

bool isAllowedAsWritten(unsigned char byte) {
    return byte < 0x80 && neverAllowedAscii.find(static_cast<char>(byte)) == std::string_view::npos;
}

struct UriMembersFree {
    void operator()(UriUriA* uri) const { uriFreeUriMembersA(uri); }
};

} // namespace

std::string percentEncoded(std::string_view text, bool (*keeps)(unsigned char byte)) {
    constexpr std::string_view hexDigits = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (keeps(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += hexDigits[byte >> 4];
            encoded += hexDigits[byte & 0x0F];
        }
    }
    return encoded;
}

std::optional<std::string> percentDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] != '%') {
            decoded += text[index];
            continue;
        }
        unsigned byte = 0;
        const char* digits = text.data() + index + 1;
        if (index + 2 >= text.size() || std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2) {
            return std::nullopt;
        }
        decoded += static_cast<char>(byte);
        index += 2;
    }
    return decoded;
}

std::optional<Url> Url::parse(std::string_view text) {
    Url url;
    url.text_ = percentEncoded(text, isAllowedAsWritten);
    const char* const first = url.text_.data();
    const char* const afterLast = first + url.text_.size();

    UriUriA uri;
    const char* errorPosition = nullptr;
    if (uriParseSingleUriExA(&uri, first, afterLast, &errorPosition) != URI_SUCCESS) {
        return std::nullopt;
    }
    const std::unique_ptr<UriUriA, UriMembersFree> owner(&uri);
    if (uri.scheme.first == nullptr) {
        return std::nullopt;
    }

    // An empty part may point at the parser's own empty text rather than into ours.
    const auto rangeOf = [first, afterLast](const UriTextRangeA& part) {
        const std::less<const char*> before;
        if (before(part.first, first) || before(afterLast, part.afterLast) ||
            !before(part.first, part.afterLast)) {
            return Range{};
        }
        return Range{static_cast<std::size_t>(part.first - first),
                     static_cast<std::size_t>(part.afterLast - part.first)};
    };
    url.scheme_ = rangeOf(uri.scheme);
    if (uri.hostText.first != nullptr) {
        url.host_ = rangeOf(uri.hostText);
    }
    if (uri.portText.first != nullptr) {
        url.port_ = rangeOf(uri.portText);
    }
    if (uri.userInfo.first != nullptr) {
        url.userInfo_ = rangeOf(uri.userInfo);
    }

    // The text is a valid address now, so its parts can be found by their delimiters: the path
    // starts after the authority (which holds no "/", "?" or "#") or right after the scheme's ":",
    // and ends at the query or the fragment.
    const std::string_view whole = url.text_;
    std::size_t pathStart = url.scheme_.length + 1;
    if (url.host_) {
        pathStart = std::min(whole.find_first_of("/?#", pathStart + 2), whole.size());
    }
    const std::size_t pathEnd = std::min(whole.find_first_of("?#", pathStart), whole.size());
    url.path_ = Range{pathStart, pathEnd - pathStart};
    return url;
}

std::string_view Url::scheme() const {
    return slice(scheme_);
}

std::optional<std::string_view> Url::host() const {
    if (!host_) {
        return std::nullopt;
    }
    return slice(*host_);
}

std::optional<std::string_view> Url::port() const {
    if (!port_) {
        return std::nullopt;
    }
    return slice(*port_);
}

std::optional<std::string_view> Url::userInfo() const {
    if (!userInfo_) {
        return std::nullopt;
    }
    return slice(*userInfo_);
}

std::string_view Url::path() const {
    return slice(path_);
}

} // namespace kestrune
