#pragma once

// The small mark of a preset card and of a preset's detail header: the icon of the app it is made
// for, the logo of a known web service, or monogram letters from its name. The profiles area uses
// the same letters for the mark of a profile.

#include "Platform/Values/TaggedValue.hpp"
#include "VeskRules/Presets/PresetFacets.hpp"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace kestrune {

struct PresetDocument;

class PresetBadgeMark {
public:
    enum class Kind { application, service, monogram };

    static PresetBadgeMark application(std::string bundleID) {
        return PresetBadgeMark(Application{std::move(bundleID)});
    }
    static PresetBadgeMark service(PresetService service) { return PresetBadgeMark(Service{service}); }
    static PresetBadgeMark monogram() { return PresetBadgeMark(Monogram{}); }

    Kind kind() const { return Cases::kindOf(value_); }
    // The app of an `application` mark.
    const std::string* bundleID() const;
    // The service of a `service` mark.
    std::optional<PresetService> presetService() const;

    bool operator==(const PresetBadgeMark&) const = default;

private:
    struct Application {
        std::string bundleID;
        bool operator==(const Application&) const = default;
    };
    struct Service {
        PresetService service;
        bool operator==(const Service&) const = default;
    };
    struct Monogram {
        bool operator==(const Monogram&) const = default;
    };
    using Cases = TaggedCases<TaggedCase<Kind::application, Application>, TaggedCase<Kind::service, Service>,
                              TaggedCase<Kind::monogram, Monogram>>;

    explicit PresetBadgeMark(Cases::Variant value)
        : value_(std::move(value)) {}

    Cases::Variant value_;
};

struct PresetBadge {
    using Mark = PresetBadgeMark;

    Mark mark = Mark::monogram();
    // Drawn when the app of an `application` mark has no icon here; only services with a logo.
    std::optional<PresetService> serviceFallback;
    std::string monogram; // the letters of the base name, whatever the mark

    static PresetBadge resolve(const PresetDocument& document);

    bool operator==(const PresetBadge&) const = default;
};

struct PresetMonogram {
    // Articles, prepositions and conjunctions of the three languages, which never give a letter.
    static const std::set<std::string, std::less<>>& skipped();

    // The upper-cased first characters of the first two words that are not skipped, at most two
    // characters in all; "?" when no word is left.
    static std::string letters(std::string_view name);
};

} // namespace kestrune
