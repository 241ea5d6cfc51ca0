/*
 * Answers from the single case an outcome holds: which configuration to start from, what went
 * wrong and whether the file must be left alone. Protection is derived from the problem, so those
 * two answers cannot disagree.
 */
#include "VeskRules/Configuration/ConfigurationLoadOutcome.hpp"

namespace kestrune {

namespace {

// One overload per case: std::visit does not compile when a new case lacks one, so no outcome can
// be left without a configuration.
struct ConfigurationOf {
    const Configuration& operator()(const ConfigurationLoadOutcome::Missing& value) const {
        return value.configuration;
    }
    const Configuration& operator()(const ConfigurationLoadOutcome::Loaded& value) const {
        return value.configuration;
    }
    const Configuration& operator()(const ConfigurationLoadOutcome::NewerVersion& value) const {
        return value.fallback;
    }
    const Configuration& operator()(const ConfigurationLoadOutcome::Unreadable& value) const {
        return value.fallback;
    }
    const Configuration& operator()(const ConfigurationLoadOutcome::OwnedByAnotherUser& value) const {
        return value.fallback;
    }
};

} // namespace

// The reference points into this outcome and lasts no longer than it does.
const Configuration& ConfigurationLoadOutcome::configuration() const {
    return std::visit(ConfigurationOf{}, value_);
}

std::optional<ConfigurationLoadProblem> ConfigurationLoadOutcome::problem() const {
    if (const auto* newer = as<NewerVersion>()) {
        return ConfigurationLoadProblem::NewerVersion{newer->found};
    }
    if (const auto* unreadable = as<Unreadable>()) {
        return ConfigurationLoadProblem::Unreadable{unreadable->reason};
    }
    if (as<OwnedByAnotherUser>() != nullptr) {
        return ConfigurationLoadProblem::OwnedByAnotherUser{};
    }
    // A loaded configuration can still be a problem: it is in use, but its rewrite failed. Without
    // that reason, Loaded falls through to none, as Missing does.
    if (const auto* loaded = as<Loaded>(); loaded != nullptr && loaded->unsavable) {
        return ConfigurationLoadProblem::Unsavable{*loaded->unsavable};
    }
    return std::nullopt;
}

bool ConfigurationLoadOutcome::isProtected() const {
    return problem().has_value();
}

// Null for anything but Loaded; a load that changed nothing gives an empty report instead.
const ConfigurationLoadReport* ConfigurationLoadOutcome::report() const {
    const auto* loaded = as<Loaded>();
    return loaded == nullptr ? nullptr : &loaded->report;
}

} // namespace kestrune
