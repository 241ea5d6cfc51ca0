/*
 * Builds the content of a preset's review from the document and a lookup of installed app names.
 * make resolves the preset's apps, turns each risk item into a line, and gathers identifiers and
 * actions for the terminal check. Name comparison folds both names to plain words first and then
 * tries looser and looser matches. Results are plain values, so an app installed later shows after
 * a new call of make.
 */
#include "VeskRules/Presets/PresetReview.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/AppIdentity.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetDocument.hpp"
#include "VeskRules/Presets/ReviewedRisk.hpp"

#include <algorithm>

namespace kestrune {

namespace {

// Folded, with every run of white space one space and none at the ends.
std::string foldedWords(std::string_view name) {
    const std::string folded = text::folded(name);
    std::string joined;
    bool pendingSpace = false;
    for (const char32_t scalar : text::codePoints(folded)) {
        if (text::isWhiteSpace(scalar)) {
            // The space is only noted here and written before the next visible character, so
            // leading and trailing white space vanish: two spaces, "Visual", three spaces, "Code"
            // and a space fold to "visual code".
            pendingSpace = !joined.empty();
            continue;
        }
        if (pendingSpace) {
            joined += ' ';
            pendingSpace = false;
        }
        text::appendUtf8(joined, scalar);
    }
    return joined;
}

std::string withoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

} // namespace

bool PresetTargetApp::namesAgree(std::string_view declared, std::string_view installed) {
    const std::string a = foldedWords(declared);
    const std::string b = foldedWords(installed);
    // An empty name would otherwise be a prefix of every name and agree with anything.
    if (a.empty() || b.empty()) {
        return false;
    }
    // Comes before the length check, so "VS" and "V S" agree although they are short.
    if (withoutSpaces(a) == withoutSpaces(b)) {
        return true;
    }
    // Lengths are counted in characters, not bytes, so accented or non-Latin names are measured
    // like plain ones.
    const bool declaredIsShorter = text::characterCount(a) <= text::characterCount(b);
    const std::string& shorter = declaredIsShorter ? a : b;
    const std::string& longer = declaredIsShorter ? b : a;
    // Two characters prove too little: "VS" does not agree with "VS Code" by its prefix.
    if (text::characterCount(shorter) < 3) {
        return false;
    }
    if (longer.starts_with(shorter)) {
        return true;
    }
    // The added spaces make the match end at word borders, even at the ends of the name: "code" is
    // found in "visual studio code", but "stud" is not.
    return (" " + longer + " ").contains(" " + shorter + " ");
}

// An app that is not installed never counts as differing, as there is no name to compare with.
bool PresetTargetApp::nameDiffers() const {
    return installedName && !namesAgree(declaredName, *installedName);
}

std::string PresetTargetApp::shownName() const {
    return installedName ? *installedName : AppIdentity::nameOrID(bundleID);
}

bool PresetTargetApp::existsOnLinux() const {
    return AppIdentity::existsOnLinux(bundleID);
}

// Mirrors shownName: with neither an installed nor a known name, the identifier is all that is
// left.
bool PresetTargetApp::isShownByID() const {
    return !installedName && !AppIdentity::knownName(bundleID);
}

std::string PresetTargetApp::openSentence() const {
    if (installedName) {
        // An identifier with a known name is left out of the sentence; any other is added in
        // brackets to tell apart apps that share a name.
        if (AppIdentity::knownName(bundleID)) {
            return L10n::tr("Abre o app %@", *installedName);
        }
        return L10n::tr("Abre o app %@ (%@)", *installedName, bundleID);
    }
    // Asked only once the app is known to be absent, to separate an app that could be installed
    // from one that cannot.
    if (!existsOnLinux()) {
        return L10n::tr("Abre o app %@ (não existe no Linux)", shownName());
    }
    return L10n::tr("Abre o app %@ (não instalado)", shownName());
}

PresetTargetApp PresetTargetApp::of(const AppReference& app, const InstalledAppName& installedName) {
    return {app.bundleID, app.name, installedName(app.bundleID)};
}

const std::set<std::string, std::less<>>& PresetReviewContent::terminalBundleIDs() {
    static const std::set<std::string, std::less<>> terminals{
        "com.apple.Terminal",     "com.googlecode.iterm2",   "dev.warp.Warp-Stable", "dev.warp.Warp",
        "com.mitchellh.ghostty",  "net.kovidgoyal.kitty",    "org.alacritty",        "co.zeit.hyper",
        "com.github.wez.wezterm", "com.apple.ScriptEditor2",
    };
    return terminals;
}

bool PresetReviewContent::isTerminal(std::string_view bundleID) {
    // Built once, on the first call, from the base list plus the Linux identifiers of each
    // terminal; one without Linux identifiers adds nothing.
    static const std::set<std::string, std::less<>> withLinuxBuilds = [] {
        std::set<std::string, std::less<>> ids = terminalBundleIDs();
        for (const std::string& terminal : terminalBundleIDs()) {
            for (const std::string_view linuxID :
                 AppIdentity::linuxIDs(terminal).value_or(std::span<const std::string_view>{})) {
                ids.emplace(linuxID);
            }
        }
        return ids;
    }();
    return withLinuxBuilds.contains(bundleID);
}

// The two findings need not come from the same key: one key that opens a terminal and another that
// types "ls" are enough.
bool PresetReviewContent::typesIntoTerminalApps(std::span<const std::string> bundleIDs,
                                                std::span<const Action> actions) {
    const bool hasTerminal =
        std::ranges::any_of(bundleIDs, [](const std::string& bundleID) { return isTerminal(bundleID); });
    const bool types = std::ranges::any_of(actions, [](const Action& action) {
        // A typing action with empty text does not count, while dictation always does, since its
        // text is not known beforehand.
        const auto* typing = action.as<Action::TypeText>();
        return (typing && !typing->text.empty()) || action.kind() == ActionKind::dictate;
    });
    return hasTerminal && types;
}

PresetReviewContent PresetReviewContent::make(const PresetDocument& document,
                                              const InstalledAppName& installedName) {
    PresetReviewContent review;
    std::vector<std::string> bundleIDs;
    for (const AppReference& app : document.apps) {
        review.targets.push_back(PresetTargetApp::of(app, installedName));
        bundleIDs.push_back(app.bundleID);
    }
    std::vector<Action> actions;
    for (const auto& [control, action] : document.keys) {
        actions.push_back(action);
        if (const auto* open = action.as<Action::OpenApp>()) {
            // Apps opened by a key join the preset's own apps, so a preset for a browser with a
            // key that opens a terminal is still checked as a terminal preset.
            bundleIDs.push_back(open->app.bundleID);
        }
    }
    for (const PresetRiskItem& item : PresetRiskSummary::of(document).items) {
        // Starts with the item's summary as the real action; an open-app item replaces it below
        // with a sentence naming the resolved app.
        PresetReviewLine line{item, item.summary, std::nullopt, std::nullopt};
        // An item without a control has no key label to show, so its author label stays empty.
        if (const auto control = item.control()) {
            line.authorLabel = document.keyLabel(*control, L10n::language());
        }
        if (const auto* open = item.action ? item.action->as<Action::OpenApp>() : nullptr) {
            line.target = PresetTargetApp::of(open->app, installedName);
            line.realAction = line.target->openSentence();
        }
        review.lines.push_back(std::move(line));
    }
    review.typesIntoTerminal = typesIntoTerminalApps(bundleIDs, actions);
    return review;
}

// Passes realAction rather than the item's summary, so the resolved app name reaches the sheet.
ReviewedRisk PresetReviewLine::reviewed() const {
    return {item.risk, realAction, item.detail, target, authorLabel};
}

// Looks at both lists, because an app opened by a key need not be among the preset's targets.
bool PresetReviewContent::hasNameMismatch() const {
    return std::ranges::any_of(targets, &PresetTargetApp::nameDiffers) ||
           std::ranges::any_of(
               lines, [](const PresetReviewLine& line) { return line.target && line.target->nameDiffers(); });
}

} // namespace kestrune
