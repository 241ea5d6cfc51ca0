/*
 * Builds the review in separate passes: the apps of the profiles first, then the risk lines of
 * profiles and routines, then the terminal flag. The helpers append to the line list they are
 * given and keep nothing between calls. Keys and routine steps are judged by RiskReview, knob
 * modes by ActionAssessment. The queries at the end read only the finished apps and lines, so they
 * hold for the installed names that were looked up when the review was built.
 */
#include "VeskRules/Presets/ConfigurationReview.hpp"

#include "VeskRules/AppIdentity.hpp"
#include "VeskRules/Catalog/ActionAssessment.hpp"
#include "VeskRules/Configuration/Configuration.hpp"

#include <algorithm>
#include <set>

namespace kestrune {

namespace {

// An app profile without its own name is labelled as its app is installed here, never by the name
// the file declares.
std::string profileLabel(const Profile& profile, const InstalledAppName& installedName) {
    const AppReference* app = profile.app();
    if (profile.customName || app == nullptr) {
        return profile.displayName();
    }
    // The fallback gets only the bundle ID, so the declared name cannot reach the label even when
    // the app is not installed.
    return installedName(app->bundleID).value_or(AppIdentity::nameOrID(app->bundleID));
}

void addProfileLines(std::vector<ConfigurationReviewLine>& lines, const Profile& profile,
                     const InstalledAppName& installedName) {
    const std::string label = profileLabel(profile, installedName);
    // Line IDs start with the profile's ID rather than its label, because two profiles may carry
    // the same label.
    const std::string prefix = profile.id.text() + "/";
    // Lines follow the case order of KeyControl, whatever order the key map iterates in.
    for (const KeyControl control : allCases<KeyControl>()) {
        const auto action = profile.keys.find(control);
        if (action == profile.keys.end()) {
            continue;
        }
        if (std::optional<ReviewedRisk> reviewed = RiskReview::of(action->second, installedName)) {
            lines.push_back({prefix + std::string(rawValue(control)),
                             ConfigurationReviewPlace::key(label, control), std::move(*reviewed)});
        }
    }
    if (!profile.knobRotation) {
        return;
    }
    const std::span<const KnobMode> modes = profile.knobRotation->modes();
    for (std::size_t index = 0; index < modes.size(); ++index) {
        const ActionAssessment assessment = ActionAssessment::forKnobFunction(modes[index].function);
        // A skipped mode still counts in the index: with a safe first mode and a risky second one,
        // the only line is "knob-1" at position 1.
        if (assessment.risk == ActionRisk::safe || !assessment.summary) {
            continue;
        }
        lines.push_back({prefix + "knob-" + std::to_string(index),
                         ConfigurationReviewPlace::knob(label, index),
                         {assessment.risk, *assessment.summary, std::nullopt, std::nullopt, std::nullopt}});
    }
}

void addRoutineLines(std::vector<ConfigurationReviewLine>& lines, const Routine& routine,
                     const InstalledAppName& installedName) {
    const std::string label = routine.displayName();
    for (std::size_t index = 0; index < routine.steps.size(); ++index) {
        if (std::optional<ReviewedRisk> reviewed = RiskReview::of(routine.steps[index], installedName)) {
            // Steps without a risk leave gaps in the numbering: if only the third step is risky,
            // its ID ends in "/2" and its place says step 3.
            lines.push_back({routine.id.text() + "/" + std::to_string(index),
                             ConfigurationReviewPlace::step(label, index + 1), std::move(*reviewed)});
        }
    }
}

// Candidates are both the apps the profile is for and the apps its keys open; the check gets them
// together with all of the profile's key actions.
bool profileTypesIntoTerminal(const Profile& profile) {
    std::vector<std::string> candidates;
    std::vector<Action> actions;
    for (const auto& [control, action] : profile.keys) {
        actions.push_back(action);
        if (const auto* open = action.as<Action::OpenApp>()) {
            candidates.push_back(open->app.bundleID);
        }
    }
    for (const AppReference& app : profile.apps()) {
        candidates.push_back(app.bundleID);
    }
    return PresetReviewContent::typesIntoTerminalApps(candidates, actions);
}

bool routineTypesIntoTerminal(const Routine& routine) {
    std::vector<std::string> candidates;
    std::vector<Action> actions;
    for (const RoutineStep& step : routine.steps) {
        if (const auto* open = step.as<RoutineStep::OpenApp>()) {
            candidates.push_back(open->app.bundleID);
        } else if (const auto* typing = step.as<RoutineStep::TypeText>()) {
            // A typing step is turned into the equivalent key action so that routines and profiles
            // go through the same check. Steps that neither open an app nor type text add nothing
            // to either list.
            actions.push_back(Action::typeText(typing->text));
        }
    }
    return PresetReviewContent::typesIntoTerminalApps(candidates, actions);
}

} // namespace

const std::string& ConfigurationReviewPlace::label() const {
    // The lambda's explicit reference return type matters: a deduced one would return a copy, and
    // the caller would get a reference to a destroyed string. The result lives only as long as
    // this place.
    return std::visit(
        [](const auto& place) -> const std::string& {
            if constexpr (std::is_same_v<std::decay_t<decltype(place)>, Step>) {
                return place.routine;
            } else {
                return place.profile;
            }
        },
        value_);
}

std::optional<KeyControl> ConfigurationReviewPlace::control() const {
    const auto* key = std::get_if<Key>(&value_);
    return key ? std::optional(key->control) : std::nullopt;
}

// Knob modes count from 0 and steps from 1, so a caller needs kind() to read the number; a key has
// no position.
std::optional<std::size_t> ConfigurationReviewPlace::position() const {
    if (const auto* knob = std::get_if<Knob>(&value_)) {
        return knob->mode;
    }
    if (const auto* step = std::get_if<Step>(&value_)) {
        return step->number;
    }
    return std::nullopt;
}

ConfigurationReview ConfigurationReview::of(const Configuration& configuration,
                                            const InstalledAppName& installedName) {
    ConfigurationReview review;
    std::set<std::string, std::less<>> seen;
    for (const Profile& profile : configuration.profiles) {
        for (const AppReference& app : profile.apps()) {
            // Identifiers are compared as exact strings, so an app listed under two different
            // identifiers gives two entries.
            if (seen.insert(app.bundleID).second) {
                review.apps.push_back(PresetTargetApp::of(app, installedName));
            }
        }
    }
    for (const Profile& profile : configuration.profiles) {
        addProfileLines(review.lines, profile, installedName);
    }
    for (const Routine& routine : configuration.routines) {
        addRoutineLines(review.lines, routine, installedName);
    }
    // Each profile and routine is checked on its own: a terminal named by one profile and text
    // typed by another do not set the flag together.
    review.typesIntoTerminal = std::ranges::any_of(configuration.profiles, profileTypesIntoTerminal) ||
                               std::ranges::any_of(configuration.routines, routineTypesIntoTerminal);
    return review;
}

ActionRisk ConfigurationReview::highestRisk(const Configuration& configuration) {
    // The lookup finds no app, so the result does not depend on what is installed on this
    // computer.
    return of(configuration, [](std::string_view) { return std::optional<std::string>(); }).highestRisk();
}

bool ConfigurationReview::hasNameMismatch() const {
    return std::ranges::any_of(apps, &PresetTargetApp::nameDiffers) ||
           std::ranges::any_of(lines, [](const ConfigurationReviewLine& line) {
               // A line without a target has no name to compare and cannot count as a mismatch.
               return line.reviewed.target && line.reviewed.target->nameDiffers();
           });
}

ActionRisk ConfigurationReview::highestRisk() const {
    std::vector<ActionRisk> risks;
    for (const ConfigurationReviewLine& line : lines) {
        risks.push_back(line.reviewed.risk);
    }
    // The qualification is needed because the member functions of the same name hide the free one.
    // An empty list gives no value, which becomes `safe`.
    return kestrune::highestRisk(risks).value_or(ActionRisk::safe);
}

} // namespace kestrune
