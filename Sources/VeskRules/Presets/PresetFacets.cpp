/*
 * Works out the facets by which presets are filtered: content kinds from the actions, knob and
 * style, contexts from the category, and tools from identifiers and apps. Two constant tables,
 * indexed by enum value, supply titles, symbols and service identifiers. The tool list of one
 * document builds on the service matchers, and the two PresetBrowse functions merge those lists
 * over many documents by tool identifier.
 */
#include "VeskRules/Presets/PresetFacets.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetDocument.hpp"
#include "VeskRules/Presets/PresetNameOrder.hpp"

#include <algorithm>
#include <map>

namespace kestrune {

namespace {

struct KindRow {
    std::string_view title;
    std::string_view symbol;
};

// In the order of PresetContentKind.
constexpr KindRow kindRows[] = {
    {"Atalhos", "keyboard.shortcut"},
    {"Knob", "dial.medium"},
    {"Luzes", "lightbulb"},
    {"Rotina", "list.number"},
};
// The rows are found by casting the enum to an index. This catches a missing or extra row but not
// two swapped ones, so a new case needs its row at the same position.
static_assert(std::size(kindRows) == enumCount<PresetContentKind>);

// These arrays are named constants because PresetServiceInfo holds only spans, which own nothing
// and need storage that lasts as long as the table.
constexpr std::string_view sheetsIDs[] = {"google-sheets"};
constexpr std::string_view docsIDs[] = {"google-docs"};
constexpr std::string_view slidesIDs[] = {"google-slides"};
constexpr std::string_view gmailIDs[] = {"gmail-no-navegador"};
constexpr std::string_view meetIDs[] = {"google-meet"};
constexpr std::string_view notionIDs[] = {"notion", "notion-navegador"};
constexpr std::string_view notionApps[] = {"notion.id"};
constexpr std::string_view hubspotIDs[] = {"hubspot"};
constexpr std::string_view chatGPTIDs[] = {"chatgpt"};
constexpr std::string_view chatGPTApps[] = {"com.openai.chat"};
constexpr std::string_view claudeIDs[] = {"claude"};
constexpr std::string_view claudeApps[] = {"com.anthropic.claudefordesktop"};
constexpr std::string_view figmaIDs[] = {"figma", "figma-navegador"};
constexpr std::string_view figmaApps[] = {"com.figma.Desktop"};
constexpr std::string_view granolaIDs[] = {"granola"};

// In the order of PresetService.
const PresetServiceInfo serviceRows[] = {
    {"Google Sheets", sheetsIDs, {}, true},  {"Google Docs", docsIDs, {}, true},
    {"Google Slides", slidesIDs, {}, true},  {"Gmail", gmailIDs, {}, true},
    {"Google Meet", meetIDs, {}, true},      {"Notion", notionIDs, notionApps, true},
    {"HubSpot", hubspotIDs, {}, true},       {"ChatGPT", chatGPTIDs, chatGPTApps, false},
    {"Claude", claudeIDs, claudeApps, true}, {"Figma", figmaIDs, figmaApps, true},
    {"Granola", granolaIDs, {}, false},
};
// Checks the number of rows only; their order has to be kept by hand, as for the kinds above.
static_assert(std::size(serviceRows) == enumCount<PresetService>);

template <class Range> bool holds(const Range& range, std::string_view value) {
    return std::ranges::find(range, value) != std::ranges::end(range);
}

// Dictation belongs here and also among the launches of isRecipe. A new action kind falls to false
// until it is listed.
bool actsInPlace(ActionKind kind) {
    switch (kind) {
    case ActionKind::shortcut:
    case ActionKind::typeText:
    case ActionKind::builtin:
    case ActionKind::dictate:
    case ActionKind::window:
    case ActionKind::system:
        return true;
    default:
        return false;
    }
}

// Needs three keys, and either three launches or at least one launch with an action in place. Two
// openApp keys and a shortcut qualify; three shortcuts do not, having no launch. As dictation
// counts on both sides, one dictate key among three meets the second condition alone.
bool isRecipe(const PresetDocument& document) {
    if (document.keys.size() < 3) {
        return false;
    }
    const auto launches = std::ranges::count_if(document.keys, [](const auto& entry) {
        const ActionKind kind = entry.second.kind();
        return kind == ActionKind::openApp || kind == ActionKind::openURL || kind == ActionKind::dictate;
    });
    if (launches >= 3) {
        return true;
    }
    return launches > 0 && std::ranges::any_of(document.keys, [](const auto& entry) {
               return actsInPlace(entry.second.kind());
           });
}

// Any key action or knob rules this out, so `style` never occurs together with the other kinds.
bool isStyleOnly(const PresetDocument& document) {
    return document.keys.empty() && !document.knob &&
           (!document.keyColors.empty() || !document.lightSchemes.empty() || document.accent ||
            document.typeDesign != ProfileTypeDesign::standard);
}

PresetTool serviceTool(PresetService service) {
    return {toolID(service), std::string(info(service).sourceTitle)};
}

} // namespace

std::string_view sourceTitle(PresetContentKind kind) {
    return kindRows[static_cast<std::size_t>(kind)].title;
}

std::string title(PresetContentKind kind) {
    return L10n::tr(sourceTitle(kind));
}

std::string_view symbolName(PresetContentKind kind) {
    return kindRows[static_cast<std::size_t>(kind)].symbol;
}

PresetCategory category(PresetContext context) {
    // Dereferenced without a test, so each PresetContext case must have a PresetCategory case with
    // the same raw name. Adding or renaming one means changing both.
    return *fromRaw<PresetCategory>(rawValue(context));
}

std::string title(PresetContext context) {
    return title(category(context));
}

std::string_view symbolName(PresetContext context) {
    return symbolName(category(context));
}

std::optional<PresetContext> context(PresetCategory category) {
    // The reverse lookup may fail, since there can be categories with no context of their name;
    // hence the optional.
    return fromRaw<PresetContext>(rawValue(category));
}

const PresetServiceInfo& info(PresetService service) {
    return serviceRows[static_cast<std::size_t>(service)];
}

std::string toolID(PresetService service) {
    return "service:" + std::string(rawValue(service));
}

std::optional<PresetService> PresetServices::matching(std::string_view profileName) {
    const std::size_t first = profileName.find_first_not_of(" \t");
    // Stops for an empty or blank name. Past this point a character to keep is certain, so the
    // find_last_not_of below cannot answer npos.
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    // For a name of one space, "Gmail" and a tab, first is 1 and the last kept index is 5, which
    // gives a length of 5.
    const std::string_view trimmedName =
        profileName.substr(first, profileName.find_last_not_of(" \t") - first + 1);
    // Service titles are ASCII, so an ASCII lower-case form is enough to compare a name with them.
    const std::string wanted = text::asciiLowerCased(trimmedName);
    for (const PresetService service : allCases<PresetService>()) {
        if (text::asciiLowerCased(info(service).sourceTitle) == wanted) {
            return service;
        }
    }
    return std::nullopt;
}

// The comparison is exact, case included. Services without desktop apps have an empty span and
// cannot match.
std::optional<PresetService> PresetServices::matchingBundleID(std::string_view bundleID) {
    for (const PresetService service : allCases<PresetService>()) {
        if (holds(info(service).bundleIDs, bundleID)) {
            return service;
        }
    }
    return std::nullopt;
}

// The preset's identifier wins over its apps, however many it names. The fallback needs exactly
// one app, because with several there is no single service to choose.
std::optional<PresetService> PresetServices::matching(const PresetDocument& document) {
    for (const PresetService service : allCases<PresetService>()) {
        if (holds(info(service).presetIDs, document.id)) {
            return service;
        }
    }
    if (document.apps.size() == 1) {
        return matchingBundleID(document.apps.front().bundleID);
    }
    return std::nullopt;
}

// Kinds can combine: two openApp keys and a shortcut give both `shortcuts` and `recipe`. The set
// may also be empty, as for a preset whose only action opens an app.
std::set<PresetContentKind> contentKinds(const PresetDocument& document) {
    std::set<PresetContentKind> kinds;
    if (document.knob) {
        kinds.insert(PresetContentKind::knob);
    }
    if (std::ranges::any_of(document.keys,
                            [](const auto& entry) { return actsInPlace(entry.second.kind()); })) {
        kinds.insert(PresetContentKind::shortcuts);
    }
    if (isStyleOnly(document)) {
        kinds.insert(PresetContentKind::style);
    }
    if (isRecipe(document)) {
        kinds.insert(PresetContentKind::recipe);
    }
    return kinds;
}

std::vector<PresetTool> tools(const PresetDocument& document) {
    const std::optional<PresetService> service = PresetServices::matching(document);
    // With at most one app the service stands for the whole preset, so that app is not listed
    // beside it. From two apps on, a service matched by the preset's identifier is set aside and
    // the apps alone decide.
    if (service && document.apps.size() < 2) {
        return {serviceTool(*service)};
    }
    std::vector<PresetTool> found;
    std::set<std::string> seen;
    for (const AppReference& app : document.apps) {
        const std::optional<PresetService> appService = PresetServices::matchingBundleID(app.bundleID);
        // Apps without a service are told apart by declared name, not by bundle identifier: two
        // with the same name become one tool, carrying the first one's identifier. The prefixes
        // keep a service from clashing with an app name.
        const std::string key = appService ? toolID(*appService) : "name:" + app.name;
        if (!seen.insert(key).second) {
            continue;
        }
        // The shown name depends on the current language, while the key above uses the declared
        // one, so merging does not change with the language.
        found.push_back(appService
                            ? serviceTool(*appService)
                            : PresetTool{"app:" + app.bundleID, document.appName(app, L10n::language())});
    }
    return found;
}

std::vector<PresetTool> PresetBrowse::tools(std::span<const PresetDocument> documents) {
    std::vector<PresetTool> distinct;
    std::set<std::string> seen;
    for (const PresetDocument& document : documents) {
        for (PresetTool& tool : kestrune::tools(document)) {
            // The set takes its own copy of the identifier, so the tool can then be moved.
            if (seen.insert(tool.id).second) {
                distinct.push_back(std::move(tool));
            }
        }
    }
    // Sorting stably keeps tools whose names compare as equal in the order they were first seen.
    std::ranges::stable_sort(distinct, [](const PresetTool& a, const PresetTool& b) {
        return PresetNameOrder::less(a.name, b.name);
    });
    return distinct;
}

std::vector<PresetToolCount> PresetBrowse::rankedTools(std::span<const PresetDocument> documents) {
    std::vector<PresetToolCount> ranked;
    // Maps a tool identifier to its index in `ranked`. An index stays valid when the vector grows,
    // which a pointer or reference would not.
    std::map<std::string, std::size_t, std::less<>> positions;
    for (const PresetDocument& document : documents) {
        for (PresetTool& tool : kestrune::tools(document)) {
            // The size before the push is the index the new tool will get. If documents name A, B
            // and A in turn, A gets 0 and B gets 1, and the third finds A again, for counts of 2
            // and 1.
            const auto [position, isNew] = positions.try_emplace(tool.id, ranked.size());
            if (isNew) {
                ranked.push_back({std::move(tool), 0});
            }
            ++ranked[position->second].count;
        }
    }
    // `greater` puts high counts first, and the stable sort leaves equal counts in order of first
    // appearance. The indexes in `positions` no longer apply after this.
    std::ranges::stable_sort(ranked, std::greater<>{}, &PresetToolCount::count);
    return ranked;
}

} // namespace kestrune
