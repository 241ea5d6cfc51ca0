#pragma once

// What an imported configuration would do before it replaces the user's own: the apps its
// profiles name (as the file declares them and as installed here), one line per risky key action,
// knob mode and routine step, and whether text would be typed into a terminal. Pure: the one
// outside fact is the installed-app lookup the caller passes in.

#include "Platform/Values/TaggedValue.hpp"
#include "VeskRules/Catalog/ActionRisk.hpp"
#include "VeskRules/KeyControl.hpp"
#include "VeskRules/Presets/PresetReview.hpp"
#include "VeskRules/Presets/ReviewedRisk.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

struct Configuration;

// Where a review line comes from: a key or a knob mode (from 0) of a profile, or a step (from 1)
// of a routine; each with the profile's or routine's label.
class ConfigurationReviewPlace {
public:
    enum class Kind { key, knob, step };

    static ConfigurationReviewPlace key(std::string profile, KeyControl control) {
        return ConfigurationReviewPlace(Key{std::move(profile), control});
    }
    static ConfigurationReviewPlace knob(std::string profile, std::size_t mode) {
        return ConfigurationReviewPlace(Knob{std::move(profile), mode});
    }
    static ConfigurationReviewPlace step(std::string routine, std::size_t number) {
        return ConfigurationReviewPlace(Step{std::move(routine), number});
    }

    Kind kind() const { return Cases::kindOf(value_); }
    // The profile's label, or the routine's.
    const std::string& label() const;
    std::optional<KeyControl> control() const;
    // The knob mode's position, or the step's number.
    std::optional<std::size_t> position() const;

    bool operator==(const ConfigurationReviewPlace&) const = default;

private:
    struct Key {
        std::string profile;
        KeyControl control;
        bool operator==(const Key&) const = default;
    };
    struct Knob {
        std::string profile;
        std::size_t mode;
        bool operator==(const Knob&) const = default;
    };
    struct Step {
        std::string routine;
        std::size_t number;
        bool operator==(const Step&) const = default;
    };
    using Cases =
        TaggedCases<TaggedCase<Kind::key, Key>, TaggedCase<Kind::knob, Knob>, TaggedCase<Kind::step, Step>>;

    explicit ConfigurationReviewPlace(Cases::Variant value)
        : value_(std::move(value)) {}

    Cases::Variant value_;
};

struct ConfigurationReviewLine {
    using Place = ConfigurationReviewPlace;

    // "<profile id>/f1", "<profile id>/knob-0" or "<routine id>/0", unique within a review.
    std::string id;
    Place place;
    ReviewedRisk reviewed;

    std::optional<KeyControl> control() const { return place.control(); }

    bool operator==(const ConfigurationReviewLine&) const = default;
};

struct ConfigurationReview {
    std::vector<PresetTargetApp> apps;          // every app a profile is for, once, first declaration kept
    std::vector<ConfigurationReviewLine> lines; // profiles' lines in order, then routines'
    bool typesIntoTerminal = false;

    static ConfigurationReview of(const Configuration& configuration, const InstalledAppName& installedName);
    // The highest risk of the review with no app installed.
    static ActionRisk highestRisk(const Configuration& configuration);

    // Some app installed under a name that does not agree with the declared one.
    bool hasNameMismatch() const;
    bool needsReview() const { return !lines.empty() || typesIntoTerminal || hasNameMismatch(); }
    // The most severe level of the lines; of equally severe ones the first; `safe` without lines.
    ActionRisk highestRisk() const;

    bool operator==(const ConfigurationReview&) const = default;
};

} // namespace kestrune
