#pragma once

// What the profile bar shows, apart from how it is drawn: the chips in their order and each chip's
// colours, padding and words; which profile is in force now and why; and whether the app in front
// may get a profile of its own.

#include "Platform/Values/Uuid.hpp"
#include "VeskRules/AppReference.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskUI/Design/ThemeTones.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrune {

// The profile in force: the pinned one, else the first that applies to the app in front, else the
// global profile.
Uuid liveProfileID(const Configuration& configuration, const std::optional<AppReference>& frontmostApp);

// The global profile first, wherever it stands, then the others in their order.
std::vector<Profile> profileBarOrder(const Configuration& configuration);

struct ProfileChipState {
    bool isSelected = false;
    bool isLive = false;
    bool isPinned = false;
    // Every profile but the global one can be edited.
    bool isEditable = false;
};

struct ProfileChipPresentation {
    static constexpr double leadingPadding = 8;

    struct Colours {
        Tone background;
        Tone border;
        bool operator==(const Colours&) const = default;
    };

    // Selection wins over the pointer.
    static Colours colours(bool isSelected, bool isHovering, const ResolvedTheme& theme);
    // The pencil follows the selected chip of an editable profile.
    static bool showsPencil(const ProfileChipState& state) { return state.isEditable && state.isSelected; }
    static double trailingPadding(const ProfileChipState& state) { return showsPencil(state) ? 6 : 12; }
    // The pin, else being in force, else the name alone.
    static std::string helpText(const Profile& profile, const ProfileChipState& state);
    // The profile, then the pin and being in force, each said.
    static std::string accessibilityLabel(const Profile& profile, const ProfileChipState& state);
};

// The indicator's one line: a pinned profile in force in every app, or the app in front and the
// profile it uses; nothing without a pin or a known app. A pin to no profile counts as none.
struct LiveProfileLine {
    enum class Kind { none, pinned, following };
    Kind kind = Kind::none;
    std::string appName;
    std::string profileName;

    static LiveProfileLine of(const Configuration& configuration,
                              const std::optional<AppReference>& frontmostApp);
    // Its tooltip and spoken label; empty for none.
    std::string sentence() const;

    bool operator==(const LiveProfileLine&) const = default;
};

// The new-profile choice for the app in front: offered only while no profile covers that app.
struct FrontmostAppChoice {
    bool isEnabled = false;
    std::optional<std::string> note;
    std::string info;

    static FrontmostAppChoice of(const Configuration& configuration,
                                 const std::optional<AppReference>& frontmostApp);

    bool operator==(const FrontmostAppChoice&) const = default;
};

} // namespace kestrune
