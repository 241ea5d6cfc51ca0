/*
 * Decides whether a gallery entry passes a query. The facets that are set are tested first, each
 * one able to reject the entry, and the text comes last. Query and preset text go through the same
 * folding, so they can be compared as plain substrings.
 */
#include "VeskRules/Presets/PresetEntry.hpp"

#include "Platform/Text/Text.hpp"

#include <algorithm>
#include <vector>

namespace kestrune {

namespace {

std::string foldedAndTrimmed(std::string_view text) {
    return text::trimmed(text::folded(text));
}

// The words of the query, split at plain spaces only: a tab stays part of its word.
std::vector<std::string_view> spaceSeparatedWords(std::string_view text) {
    // The views point into `text`, so the caller's string must outlive them; matches() keeps it in
    // a named variable for that reason.
    std::vector<std::string_view> found;
    std::size_t start = 0;
    // Runs of spaces give no empty words. For "a  b" the starts are 0, 2 and 3: the first yields
    // "a", the second nothing, the third "b", and start 5 then passes the size of 4 and ends the
    // loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) {
            found.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return found;
}

// Labels and names of every translation are included, so a preset is found by its words in any of
// its languages, along with the category title in both source and translated form.
std::string searchableText(const PresetDocument& document) {
    std::vector<std::string> pieces{document.name, document.description, document.author.value_or(""),
                                    std::string(sourceTitle(document.category)), title(document.category)};
    for (const AppReference& app : document.apps) {
        pieces.push_back(app.name);
        pieces.push_back(app.bundleID);
    }
    for (const auto& [control, label] : document.keyLabels) {
        pieces.push_back(label);
    }
    for (const auto& [code, translation] : document.translations) {
        pieces.push_back(translation.name);
        pieces.push_back(translation.description);
        for (const auto& [control, label] : translation.keyLabels) {
            pieces.push_back(label);
        }
    }
    for (const PresetLightScheme& scheme : document.lightSchemes) {
        pieces.push_back(scheme.name);
    }
    std::string joined;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        // The space keeps pieces apart: query words hold no space, so none can match across the
        // end of one piece and the start of the next.
        joined += index > 0 ? " " : "";
        joined += pieces[index];
    }
    return foldedAndTrimmed(joined);
}

} // namespace

bool PresetQuery::matches(const PresetEntry& entry) const {
    const PresetDocument& document = entry.document;
    if (origin && entry.origin != *origin) {
        return false;
    }
    if (category && document.category != *category) {
        return false;
    }
    // A preset that names no app fails here whenever a bundle identifier is asked for.
    if (bundleID && std::ranges::none_of(
                        document.apps, [&](const AppReference& app) { return app.bundleID == *bundleID; })) {
        return false;
    }
    if (toolID) {
        const std::vector<PresetTool> documentTools = tools(document);
        if (std::ranges::none_of(documentTools, [&](const PresetTool& tool) { return tool.id == *toolID; })) {
            return false;
        }
    }
    if (contentKind && !contentKinds(document).contains(*contentKind)) {
        return false;
    }
    // The qualified name is needed because the member `context` hides the function. A category
    // without a context gives an empty optional, which differs from every wanted context and so is
    // rejected.
    if (context && kestrune::context(document.category) != *context) {
        return false;
    }
    const std::string wanted = foldedAndTrimmed(text);
    const std::vector<std::string_view> queryWords = spaceSeparatedWords(wanted);
    // A text of nothing but spaces sets no condition, and the searchable text is not built for it.
    if (queryWords.empty()) {
        return true;
    }
    const std::string searchable = searchableText(document);
    // Words match inside longer ones and in any order, so "fig" finds "Figma".
    return std::ranges::all_of(queryWords, [&](std::string_view word) { return searchable.contains(word); });
}

} // namespace kestrune
