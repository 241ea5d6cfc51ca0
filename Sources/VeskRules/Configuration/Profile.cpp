/*
 * Derives a profile's apps, matching and shown name from its kind. apps() reduces the three kinds
 * to one list, and applies() searches only that. A global profile therefore gives false for every
 * identifier, although it serves all apps.
 */
#include "VeskRules/Configuration/Profile.hpp"

#include "VeskRules/AppIdentity.hpp"
#include "VeskRules/L10n.hpp"

#include <algorithm>

namespace kestrune {

Profile Profile::constrained() const {
    Profile copy = *this;
    std::erase_if(copy.boardColors, [](const auto& entry) { return keyControl(entry.first).has_value(); });
    return copy;
}

std::span<const AppReference> Profile::apps() const {
    // The span points into this profile, so it must not outlive it or a change of its kind.
    if (const AppReference* one = kind.app()) {
        return std::span(one, 1);
    }
    if (const std::vector<AppReference>* group = kind.customApps()) {
        return *group;
    }
    return {};
}

bool Profile::applies(std::string_view bundleID) const {
    return std::ranges::any_of(
        apps(), [&](const AppReference& app) { return AppIdentity::sameApp(app.bundleID, bundleID); });
}

std::string Profile::displayName() const {
    // An empty custom name still counts as set and is returned as it is.
    if (customName) {
        return *customName;
    }
    switch (kind.kind()) {
    case ProfileKind::Kind::app:
        return kind.app()->name;
    case ProfileKind::Kind::custom:
        return L10n::tr("Novo perfil");
    case ProfileKind::Kind::global:
        break;
    }
    return L10n::tr("Todos os apps");
}

} // namespace kestrune
