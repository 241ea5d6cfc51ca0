/*
 * Picks the mark that stands for a preset: its app when it names exactly one, otherwise the logo
 * of a matching service, otherwise a monogram. The monogram letters are worked out in every case,
 * so the badge carries them beside any mark. They come from the first two words of the name that
 * are not skipped.
 */
#include "VeskRules/Presets/PresetBadge.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/Presets/PresetDocument.hpp"

#include <vector>

namespace kestrune {

namespace {

bool separatesWords(std::string_view character) {
    if (character == ":" || character == "-" || character == "/" || character == "·") {
        return true;
    }
    // A character that starts with white space is white space ("\r\n" included).
    return text::isWhiteSpace(*text::codePoints(character).begin());
}

std::vector<std::string> nameWords(std::string_view name) {
    std::vector<std::string> found;
    std::string word;
    for (const std::string_view character : text::graphemes(name)) {
        if (character == "(" || character == ")" || separatesWords(character)) {
            // Separators in a row add no empty word, which letters() relies on when it takes each
            // word's first character. "Foo - (Bar)" gives "Foo" and "Bar".
            if (!word.empty()) {
                found.push_back(std::move(word));
                word.clear();
            }
            continue;
        }
        word += character;
    }
    if (!word.empty()) {
        found.push_back(std::move(word));
    }
    return found;
}

} // namespace

const std::string* PresetBadgeMark::bundleID() const {
    const auto* application = std::get_if<Application>(&value_);
    return application ? &application->bundleID : nullptr;
}

std::optional<PresetService> PresetBadgeMark::presetService() const {
    const auto* service = std::get_if<Service>(&value_);
    return service ? std::optional(service->service) : std::nullopt;
}

PresetBadge PresetBadge::resolve(const PresetDocument& document) {
    const std::optional<PresetService> service = PresetServices::matching(document);
    // A service without a bundled logo is treated as no service from here on.
    const std::optional<PresetService> withLogo =
        service && info(*service).hasBundledLogo ? service : std::nullopt;
    PresetBadge badge{Mark::monogram(), std::nullopt, PresetMonogram::letters(document.name)};
    // One app however its entries name it; two apps of one name are two apps.
    std::set<std::string_view> appIDs;
    for (const AppReference& app : document.apps) {
        appIDs.insert(app.bundleID);
    }
    if (appIDs.size() == 1) {
        // All entries share one ID here, so the first stands for them all.
        badge.mark = Mark::application(document.apps.front().bundleID);
        badge.serviceFallback = withLogo;
    } else if (withLogo) {
        badge.mark = Mark::service(*withLogo);
        badge.serviceFallback = withLogo;
    }
    return badge;
}

const std::set<std::string, std::less<>>& PresetMonogram::skipped() {
    static const std::set<std::string, std::less<>> words{
        "de", "da",  "do",  "das", "dos", "e", "a",  "o",  "em",  "no",  "na", "os",
        "as", "the", "and", "of",  "for", "y", "el", "la", "los", "las", "en", "del",
    };
    return words;
}

std::string PresetMonogram::letters(std::string_view name) {
    std::string joined;
    std::size_t kept = 0;
    for (const std::string& word : nameWords(name)) {
        // "The Art of Color" skips "The" and "of" and gives "AC"; a name made only of skipped
        // words gives "?".
        if (skipped().contains(text::folded(word))) {
            continue;
        }
        joined += text::upperCased(text::graphemes(word).front());
        if (++kept == 2) {
            break;
        }
    }
    if (joined.empty()) {
        return "?";
    }
    // Upper-casing can turn one character into several, as "ß" into "SS", so two words may give
    // more than two letters.
    return text::characterPrefix(joined, 2);
}

} // namespace kestrune
