#include "VeskUI/Actions/BrowserChoices.hpp"

#include "VeskRules/AppIdentity.hpp"

#include <algorithm>

namespace kestrune {

std::span<const AppReference> BrowserChoices::known() {
    static const std::vector<AppReference> browsers = {
        {"com.apple.Safari", "Safari"},       {"com.google.Chrome", "Google Chrome"},
        {"org.mozilla.firefox", "Firefox"},   {"company.thebrowser.Browser", "Arc"},
        {"com.brave.Browser", "Brave"},       {"com.microsoft.edgemac", "Microsoft Edge"},
        {"com.operasoftware.Opera", "Opera"}, {"com.vivaldi.Vivaldi", "Vivaldi"},
    };
    return browsers;
}

std::vector<AppReference> BrowserChoices::options(const std::vector<AppReference>& installed,
                                                  const std::optional<AppReference>& current) {
    std::vector<AppReference> choices;
    for (const AppReference& browser : known()) {
        const auto app = std::ranges::find_if(installed, [&](const AppReference& candidate) {
            return AppIdentity::sameApp(browser.bundleID, candidate.bundleID);
        });
        if (app != installed.end()) {
            choices.push_back(*app);
        }
    }
    const bool currentListed = current && std::ranges::any_of(choices, [&](const AppReference& choice) {
                                   return AppIdentity::sameApp(current->bundleID, choice.bundleID);
                               });
    if (current && !currentListed) {
        choices.push_back(*current);
    }
    return choices;
}

} // namespace kestrune
