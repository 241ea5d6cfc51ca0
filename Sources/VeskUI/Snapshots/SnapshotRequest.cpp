/*
 * Turns the tool's arguments into a request, or into an error that message() puts in words.
 * Parsing first sorts the arguments into plain ones and options, then checks the looks, then the
 * language, so with several mistakes only the first one met is reported. The accepted looks and
 * languages come from the same lists that the messages print. The finished request then tests
 * screen names against its filter.
 */
#include "VeskUI/Snapshots/SnapshotRequest.hpp"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <fmt/ranges.h>

namespace kestrune {

namespace {

// Two dashes make an option; "-x" counts as a plain argument.
constexpr std::string_view longOption = "--";
constexpr std::string_view lookOption = "--look=";
constexpr std::string_view languageOption = "--language=";
// The codes a language option takes, as the settings file stores them.
constexpr std::array drawnLanguages{AppLanguage::portuguese, AppLanguage::english, AppLanguage::spanish};

// Every piece between commas, empty pieces left out.
void appendNames(std::string_view list, std::vector<std::string>& names) {
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        // With no comma left, find gives npos and substr takes the whole rest; "light,,neon"
        // yields light and neon.
        const std::string_view piece = list.substr(0, comma);
        if (!piece.empty()) {
            names.emplace_back(piece);
        }
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
}

// The looks in their own order whose names the list holds; all of them for no names.
std::expected<std::vector<SnapshotLook>, SnapshotRequest::ParseError>
looksNamed(const std::vector<std::string>& names) {
    const auto all = SnapshotLook::all();
    if (names.empty()) {
        return std::vector<SnapshotLook>(all.begin(), all.end());
    }
    // Checked before choosing, so one unknown name fails the request instead of being dropped.
    for (const std::string& name : names) {
        if (std::ranges::find(all, name, &SnapshotLook::name) == all.end()) {
            return std::unexpected(SnapshotRequest::ParseError::unknownLook(name));
        }
    }
    std::vector<SnapshotLook> chosen;
    // Walking the looks rather than the names keeps their order and drops repeats:
    // "neon,light,neon" gives light, then neon.
    std::ranges::copy_if(all, std::back_inserter(chosen), [&](const SnapshotLook& look) {
        return std::ranges::find(names, look.name) != names.end();
    });
    return chosen;
}

} // namespace

std::expected<SnapshotRequest, SnapshotRequest::ParseError>
SnapshotRequest::parse(std::span<const std::string> arguments) {
    std::vector<std::string> positional;
    std::vector<std::string> lookNames;
    std::optional<std::string> languageCode;
    for (const std::string& argument : arguments) {
        if (!argument.starts_with(longOption)) {
            positional.push_back(argument);
        } else if (argument.starts_with(lookOption)) {
            // Repeated look options add up, whereas a later language option replaces an earlier
            // one. A bare "--look=" adds no name, and no names means all looks.
            appendNames(std::string_view(argument).substr(lookOption.size()), lookNames);
        } else if (argument.starts_with(languageOption)) {
            languageCode = argument.substr(languageOption.size());
        } else {
            return std::unexpected(ParseError::unknownOption(argument));
        }
    }
    auto looks = looksNamed(lookNames);
    if (!looks) {
        return std::unexpected(looks.error());
    }
    SnapshotRequest request;
    if (languageCode) {
        const auto language = fromRaw<AppLanguage>(*languageCode);
        // A code can be a valid AppLanguage and still be refused, when it is not among those
        // drawn.
        if (!language || std::ranges::find(drawnLanguages, *language) == drawnLanguages.end()) {
            return std::unexpected(ParseError::unknownLanguage(*languageCode));
        }
        request.language = language;
    }
    if (!positional.empty()) {
        request.directory = positional[0];
    }
    if (positional.size() > 1) {
        request.nameFilter = positional[1];
    }
    request.looks = std::move(*looks);
    return request;
}

bool SnapshotRequest::selects(std::string_view screenName) const {
    // Matches anywhere in the name, case included: "battery" selects "settings-battery-low".
    // Without a filter every screen passes.
    return !nameFilter || screenName.find(*nameFilter) != std::string_view::npos;
}

std::string SnapshotRequest::ParseError::message() const {
    switch (kind_) {
    case Kind::unknownOption:
        return fmt::format("unknown option {}; usage: {}", text_, usage);
    case Kind::unknownLanguage: {
        std::vector<std::string_view> codes;
        for (AppLanguage language : drawnLanguages) {
            codes.push_back(rawValue(language));
        }
        return fmt::format("unknown language \"{}\"; the languages are: {}", text_, fmt::join(codes, ", "));
    }
    case Kind::unknownLook:
        // The look message stands after the switch, so the function returns a string on any path.
        break;
    }
    std::vector<std::string_view> names;
    for (const SnapshotLook& look : SnapshotLook::all()) {
        names.push_back(look.name);
    }
    return fmt::format("unknown look \"{}\"; the looks are: {}", text_, fmt::join(names, ", "));
}

} // namespace kestrune
