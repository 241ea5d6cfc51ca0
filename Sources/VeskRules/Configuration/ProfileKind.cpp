/*
 * Lends pointers into the variant, null for another kind, which hold only while this value lives
 * and is not reassigned.
 */
#include "VeskRules/Configuration/ProfileKind.hpp"

namespace kestrune {

const AppReference* ProfileKind::app() const {
    const App* app = std::get_if<App>(&value_);
    return app == nullptr ? nullptr : &app->app;
}

const std::vector<AppReference>* ProfileKind::customApps() const {
    const Custom* custom = std::get_if<Custom>(&value_);
    return custom == nullptr ? nullptr : &custom->apps;
}

} // namespace kestrune
