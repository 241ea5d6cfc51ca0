#pragma once

#include "Platform/Values/TaggedValue.hpp"
#include "VeskRules/AppReference.hpp"

#include <variant>
#include <vector>

namespace kestrune {

// What a profile applies to: every app, one app, or a named group of apps (possibly empty).
class ProfileKind {
public:
    enum class Kind { global, app, custom };

    static ProfileKind global() { return ProfileKind(Global{}); }
    static ProfileKind app(AppReference app) { return ProfileKind(App{std::move(app)}); }
    static ProfileKind custom(std::vector<AppReference> apps) { return ProfileKind(Custom{std::move(apps)}); }

    Kind kind() const { return Cases::kindOf(value_); }
    // The one app of an app profile.
    const AppReference* app() const;
    // The apps of a custom group.
    const std::vector<AppReference>* customApps() const;

    bool operator==(const ProfileKind&) const = default;

private:
    struct Global {
        bool operator==(const Global&) const = default;
    };
    struct App {
        AppReference app;
        bool operator==(const App&) const = default;
    };
    struct Custom {
        std::vector<AppReference> apps;
        bool operator==(const Custom&) const = default;
    };
    using Cases = TaggedCases<TaggedCase<Kind::global, Global>, TaggedCase<Kind::app, App>,
                              TaggedCase<Kind::custom, Custom>>;

    explicit ProfileKind(Cases::Variant value)
        : value_(std::move(value)) {}

    Cases::Variant value_;
};

} // namespace kestrune
