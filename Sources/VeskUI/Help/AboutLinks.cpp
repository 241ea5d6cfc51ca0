/*
 * Filters the project's web addresses down to usable https ones, turns the help and about links
 * into destinations, and words the technical details for a problem report. Addresses pass through
 * make() and httpsAddress(), and a refused one becomes an empty optional; destination() and
 * items() then treat that link as absent. FeedbackSummary::current() gathers version, system and
 * keyboard, and text() turns them into lines.
 */
#include "VeskUI/Help/AboutLinks.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Safety/URLSafety.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <ranges>

namespace kestrune {

namespace {

// Parts of a dotted version: none unless every part is digits.
std::optional<std::vector<std::string_view>> versionNumbers(std::string_view version) {
    // The parts are views into the caller's string, which must outlive them. They stay text, so
    // "22.04" keeps its "04"; "22..1" is refused for its empty part.
    std::vector<std::string_view> parts;
    for (auto part : std::views::split(version, '.')) {
        const std::string_view digits(part.begin(), part.end());
        if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        parts.push_back(digits);
    }
    return parts;
}

bool isZero(std::string_view digits) {
    return std::ranges::all_of(digits, [](char c) { return c == '0'; });
}

// Pads to four digits but does not cut: 46 becomes "002E", and a larger number keeps its extra
// digits.
std::string hexIdentifier(std::int64_t identifier) {
    return fmt::format("{:04X}", identifier);
}

} // namespace

const AboutLinks& AboutLinks::shipped() {
    // The project's own site, the one its software-centre data names as its home page.
    static const AboutLinks links =
        make("https://kestrune.dev", "https://kestrune.dev/apoie", "https://kestrune.dev/feedback",
             "https://kestrune.dev/privacidade", "https://kestrune.dev/termos");
    return links;
}

AboutLinks AboutLinks::make(const std::optional<std::string>& site, const std::optional<std::string>& support,
                            const std::optional<std::string>& feedback,
                            const std::optional<std::string>& privacy,
                            const std::optional<std::string>& terms) {
    // The order must match the fields of AboutLinks. The five values share one type, so a swap
    // would still compile.
    return {httpsAddress(site), httpsAddress(support), httpsAddress(feedback), httpsAddress(privacy),
            httpsAddress(terms)};
}

std::optional<std::string> AboutLinks::httpsAddress(const std::optional<std::string>& typed) {
    if (!typed) {
        return std::nullopt;
    }
    const std::string trimmed = text::trimmed(*typed);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    const auto resolved = URLSafety::resolve(trimmed);
    if (!resolved || text::lowerCased(resolved->scheme()) != "https") {
        return std::nullopt;
    }
    return resolved->text();
}

std::optional<AboutDestination> AboutLinks::destination(AboutLink link) const {
    const auto web = [](const std::optional<std::string>& address) -> std::optional<AboutDestination> {
        return address ? std::optional(AboutDestination::web(*address)) : std::nullopt;
    };
    switch (link) {
    case AboutLink::help:
        return AboutDestination::help();
    case AboutLink::feedback:
        return web(feedback);
    case AboutLink::support:
        return web(support);
    }
    // Reached only by a value outside the three enumerators, since each case above returns.
    return std::nullopt;
}

// Asks destination() about each link, so the list and the targets cannot disagree: with only a
// support address, it holds help and support.
std::vector<AboutLink> AboutLinks::items() const {
    std::vector<AboutLink> shown;
    std::ranges::copy_if(allCases<AboutLink>(), std::back_inserter(shown),
                         [this](AboutLink link) { return destination(link).has_value(); });
    return shown;
}

std::string FeedbackSummary::systemLabel(const OsRelease& release) {
    if (!release.versionID) {
        return release.name;
    }
    const auto numbers = versionNumbers(*release.versionID);
    if (!numbers) {
        return release.name + " " + *release.versionID;
    }
    // "24" becomes "24.0", "22.04.0" becomes "22.04" and "22.04.3" stays whole. A fourth part is
    // dropped.
    std::string version(numbers->at(0));
    version += ".";
    version += numbers->size() > 1 ? numbers->at(1) : "0";
    if (numbers->size() > 2 && !isZero(numbers->at(2))) {
        version += ".";
        version += numbers->at(2);
    }
    return release.name + " " + version;
}

std::string FeedbackSummary::deviceLabel(const std::optional<DeviceIdentity>& device) {
    if (!device) {
        return L10n::tr("Nenhum teclado escolhido");
    }
    return hexIdentifier(device->vendorID) + ":" + hexIdentifier(device->productID);
}

FeedbackSummary FeedbackSummary::current(std::optional<DeviceIdentity> device) {
    return {AppVersion::current(), systemLabel(OsRelease::current()), std::move(device)};
}

std::string FeedbackSummary::text() const {
    // A short version of 1.2 with build 34 reads "Kestrune 1.2 (34)" where the name is left
    // untranslated.
    const std::string app = L10n::tr("Kestrune") + " " + version.shortVersion + " (" + version.build + ")";
    return L10n::tr("App: %@", app) + "\n" + L10n::tr("Sistema: %@", system) + "\n" +
           L10n::tr("Teclado (VID:PID): %@", deviceLabel(device));
}

} // namespace kestrune
