#pragma once

// Where the function an editor shows for a key or for the knob comes from, and the two moves
// between all apps (the global profile) and the frontmost app's own profile: customise for this app
// (copy the shown function into the first profile that applies to the app, creating an app profile
// when none does) and return to all apps (remove the shown profile's own function). Every edit
// re-derives its conditions from the configuration it is given, so an origin computed earlier never
// makes it write something stale.

#include "VeskRules/Configuration/Configuration.hpp"

#include <optional>
#include <string>
#include <variant>

namespace kestrune {

class UuidGenerator;

// Who sets a function: a profile by display name (the pinned one, or another that is not the
// global profile), or the global profile.
class FunctionOriginChip {
public:
    enum class Kind { app, pinned, global };

    static FunctionOriginChip app(std::string name) { return FunctionOriginChip(Kind::app, std::move(name)); }
    static FunctionOriginChip pinned(std::string name) {
        return FunctionOriginChip(Kind::pinned, std::move(name));
    }
    static FunctionOriginChip global() { return FunctionOriginChip(Kind::global, {}); }

    Kind kind() const { return kind_; }
    // The profile's display name; empty for `global`.
    const std::string& name() const { return name_; }

    bool operator==(const FunctionOriginChip&) const = default;

private:
    FunctionOriginChip(Kind kind, std::string name)
        : kind_(kind)
        , name_(std::move(name)) {}

    Kind kind_;
    std::string name_;
};

struct KeyFunctionOrigin {
    // None when the key shows the keyboard's own function because no profile sets it.
    std::optional<FunctionOriginChip> chip;
    // The frontmost app, when customising for it is offered; `actionToCopy` is present with it.
    std::optional<AppReference> customizeApp;
    std::optional<Action> actionToCopy;
    // The shown profile is not the global one and has its own action, `removedAction`.
    bool canReturnToGlobal = false;
    std::optional<Action> removedAction;
    // Another profile that, with the frontmost app and the pin, makes the key do something else.
    std::optional<std::string> liveOverrideName;

    // An unknown selected profile describes the global profile.
    static KeyFunctionOrigin resolve(const Configuration& configuration, const Uuid& selectedProfileID,
                                     KeyControl key, const std::optional<AppReference>& frontmost);

    bool operator==(const KeyFunctionOrigin&) const = default;
};

// The same record for the knob rotation; here no rotation is a value of its own.
struct KnobFunctionOrigin {
    std::optional<FunctionOriginChip> chip;
    std::optional<AppReference> customizeApp;
    std::optional<KnobRotation> rotationToCopy;
    bool canReturnToGlobal = false;
    std::optional<KnobRotation> removedRotation;
    std::optional<std::string> liveOverrideName;

    static KnobFunctionOrigin resolve(const Configuration& configuration, const Uuid& selectedProfileID,
                                      const std::optional<AppReference>& frontmost);

    bool operator==(const KnobFunctionOrigin&) const = default;
};

// Copies the key's function as the shown profile resolves it into the app's profile, unless that
// profile already sets the key or the function is the keyboard's own.
Configuration copyingKeyAction(const Configuration& configuration, KeyControl key, const Uuid& shownProfileID,
                               const AppReference& app, UuidGenerator& ids);
Configuration returningKeyToGlobal(const Configuration& configuration, KeyControl key, const Uuid& profileID);
Configuration copyingKnobRotation(const Configuration& configuration, const Uuid& shownProfileID,
                                  const AppReference& app, UuidGenerator& ids);
Configuration returningKnobToGlobal(const Configuration& configuration, const Uuid& profileID);

} // namespace kestrune
