/*
 * Takes known tracking parameters out of a single web link and tells whether the text was no link,
 * had nothing to remove or was cleaned. `clean` checks the text, splits the query at "&" and asks
 * `isTracking` about each item, which compares the decoded name with the global names, the
 * prefixes and the names of the link's site. Names are decoded only for comparison; kept items are
 * copied in their order as written.
 */
#include "VeskEngine/System/TrackingParameters.hpp"

#include "Platform/Text/Text.hpp"
#include "Platform/Text/Url.hpp"

#include <algorithm>
#include <optional>
#include <vector>

namespace kestrune {

namespace {

// Compared whole with a lower-cased name, so entries must be lower case.
constexpr std::string_view names[] = {
    "fbclid",   "gclid",   "gclsrc",  "dclid",     "gbraid",     "wbraid",      "msclkid",
    "yclid",    "twclid",  "ttclid",  "li_fat_id", "mc_eid",     "mc_cid",      "igshid",
    "_hsenc",   "_hsmi",   "mkt_tok", "vero_id",   "oly_enc_id", "oly_anon_id", "rb_clickid",
    "wickedid", "ref_src", "ref_url", "_openstat",
};
// A missing comma would join two neighbouring names into one; the count of 24 would then stop the
// build.
static_assert(std::size(names) == 25);

constexpr std::string_view prefixes[] = {"utm_", "pk_", "mtm_"};

// Removed only on the sites listed with it below; elsewhere "si" stays.
constexpr std::string_view shareIdentifier[] = {"si"};
constexpr std::string_view photoShareIdentifier[] = {"igsh"};

constexpr TrackingParameters::SiteNames sites[] = {
    {"youtube.com", shareIdentifier},
    {"youtu.be", shareIdentifier},
    {"spotify.com", shareIdentifier},
    {"instagram.com", photoShareIdentifier},
};

// None when a "%" is not followed by two hexadecimal digits or the bytes are not UTF-8.
std::optional<std::string> decodedName(std::string_view text) {
    std::optional<std::string> decoded = percentDecoded(text);
    if (!decoded || !text::isValidUtf8(*decoded)) {
        return std::nullopt;
    }
    return decoded;
}

bool isTracking(std::string_view item, std::string_view host) {
    const std::string_view written = item.substr(0, item.find('='));
    // Decoding lets "utm%5Fsource" match as "utm_source"; a name that cannot be decoded is
    // compared as written.
    const std::string name = text::asciiLowerCased(decodedName(written).value_or(std::string(written)));
    // Empty items, as between the "&" signs of "a=1&&b=2", are kept.
    if (name.empty()) {
        return false;
    }
    if (std::ranges::find(names, name) != std::end(names)) {
        return true;
    }
    if (std::ranges::any_of(prefixes, [&](std::string_view prefix) { return name.starts_with(prefix); })) {
        return true;
    }
    for (const TrackingParameters::SiteNames& site : sites) {
        if (std::ranges::find(site.names, name) == site.names.end()) {
            continue;
        }
        // Accepts the domain and its subdomains. In "music.youtube.com" the character before the
        // domain is at 17 - 11 - 1 = 5, a dot; in "notyoutube.com" it is a "t". The size test
        // keeps that index from wrapping below zero.
        if (host == site.domain || (host.size() > site.domain.size() && host.ends_with(site.domain) &&
                                    host[host.size() - site.domain.size() - 1] == '.')) {
            return true;
        }
    }
    return false;
}

} // namespace

std::span<const std::string_view> TrackingParameters::globalNames() {
    return names;
}

std::span<const std::string_view> TrackingParameters::globalPrefixes() {
    return prefixes;
}

std::span<const TrackingParameters::SiteNames> TrackingParameters::siteNames() {
    return sites;
}

TrackingParameters::Outcome TrackingParameters::clean(std::string_view text) {
    const std::string trimmed = text::trimmed(text);
    if (trimmed.empty()) {
        return Outcome::notALink();
    }
    for (char32_t scalar : text::codePoints(trimmed)) {
        if (text::isWhiteSpace(scalar)) {
            return Outcome::notALink();
        }
    }
    const std::optional<Url> url = Url::parse(trimmed);
    if (!url) {
        return Outcome::notALink();
    }
    if (const std::string scheme = text::asciiLowerCased(url->scheme());
        scheme != "http" && scheme != "https") {
        return Outcome::notALink();
    }
    if (!url->host() || url->host()->empty()) {
        return Outcome::notALink();
    }
    const std::string host = text::asciiLowerCased(*url->host());

    // The query runs from the "?" after the path to the fragment's "#".
    const std::string& address = url->text();
    const std::size_t pathEnd = std::size_t(url->path().data() - address.data()) + url->path().size();
    if (pathEnd >= address.size() || address[pathEnd] != '?') {
        return Outcome::alreadyClean();
    }
    const std::size_t queryStart = pathEnd + 1;
    const std::size_t queryEnd = std::min(address.find('#', queryStart), address.size());
    const std::string_view query = std::string_view(address).substr(queryStart, queryEnd - queryStart);
    if (query.empty()) {
        return Outcome::alreadyClean();
    }

    std::vector<std::string_view> kept;
    std::size_t total = 0;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string_view item = query.substr(start, end - start);
        ++total;
        if (!isTracking(item, host)) {
            kept.push_back(item);
        }
        // Tested after the item is handled, so the empty item after a trailing "&" is counted too.
        if (end == query.size()) {
            break;
        }
        start = end + 1;
    }
    const std::size_t removed = total - kept.size();
    if (removed == 0) {
        return Outcome::alreadyClean();
    }
    std::string cleaned = address.substr(0, pathEnd);
    for (std::size_t index = 0; index < kept.size(); ++index) {
        cleaned += index == 0 ? "?" : "&";
        cleaned += kept[index];
    }
    cleaned += address.substr(queryEnd);
    return Outcome::cleaned(std::move(cleaned), removed);
}

} // namespace kestrune
