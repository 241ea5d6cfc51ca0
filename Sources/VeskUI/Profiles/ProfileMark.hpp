#pragma once

// The small mark that stands for a profile in the profile bar's chips and in the profile editor,
// and the rule that picks it: the emoji the user gave it, its app, the web service it is named
// after, a globe for all apps, or a tag.

#include "Platform/Values/TaggedValue.hpp"
#include "VeskRules/Presets/PresetFacets.hpp"

#include <optional>
#include <string>

namespace kestrune {

struct Profile;

class ProfileMark {
public:
    enum class Kind { emoji, application, service, allApps, tag };

    struct Emoji {
        std::string text;
        bool operator==(const Emoji&) const = default;
    };
    // The one app of an app profile, with the web service the app belongs to.
    struct Application {
        std::string bundleID;
        std::string name;
        std::optional<PresetService> service;
        bool operator==(const Application&) const = default;
    };
    struct Service {
        PresetService service;
        bool operator==(const Service&) const = default;
    };
    struct AllApps {
        bool operator==(const AllApps&) const = default;
    };
    struct Tag {
        bool operator==(const Tag&) const = default;
    };

    static ProfileMark emoji(std::string text) { return ProfileMark(Emoji{std::move(text)}); }
    static ProfileMark application(std::string bundleID, std::string name,
                                   std::optional<PresetService> service) {
        return ProfileMark(Application{std::move(bundleID), std::move(name), service});
    }
    static ProfileMark service(PresetService service) { return ProfileMark(Service{service}); }
    static ProfileMark allApps() { return ProfileMark(AllApps{}); }
    static ProfileMark tag() { return ProfileMark(Tag{}); }

    // The global profile gets the globe. An app profile's emoji wins over its app; a group named
    // after a service that has a logo shows the logo even over its emoji, and its apps play no part.
    static ProfileMark resolve(const Profile& profile);

    Kind kind() const { return Cases::kindOf(value_); }
    template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }

    bool operator==(const ProfileMark&) const = default;

private:
    using Cases = TaggedCases<TaggedCase<Kind::emoji, Emoji>, TaggedCase<Kind::application, Application>,
                              TaggedCase<Kind::service, Service>, TaggedCase<Kind::allApps, AllApps>,
                              TaggedCase<Kind::tag, Tag>>;

    explicit ProfileMark(Cases::Variant value)
        : value_(std::move(value)) {}

    Cases::Variant value_;
};

// The measures of a mark drawn `size` points wide and high.
struct ProfileMarkGeometry {
    double size = 0;

    double emojiSize() const { return size * 0.77; }
    double glyphSize() const { return size * 0.62; }
};

} // namespace kestrune
