#pragma once

#include "VeskRules/AppLanguage.hpp"
#include "VeskUI/Design/DesktopLook.hpp"
#include "VeskUI/Design/ThemeTones.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace kestrune {

struct Configuration;
class LanguageApplying;

// The inputs of the theme and the theme resolved from them. Main thread only.
class ThemeCenter {
public:
    // Reads and then follows the desktop's look. When publishing, every resolution is copied into
    // ThemeState::shared() for readers on other threads.
    ThemeCenter(DesktopLook& desktop, bool publishes, LanguageApplying& languageApplier);
    ThemeCenter(const ThemeCenter&) = delete;
    ThemeCenter& operator=(const ThemeCenter&) = delete;

    const AppearanceSettings& appearance() const { return appearance_; }
    AppLanguage language() const { return language_; }
    const std::optional<RGBColor>& profileAccent() const { return profileAccent_; }
    const ResolvedTheme& theme() const { return theme_; }

    // Called after any observed field (appearance, language, profile accent, theme) changes;
    // storing an equal value calls nobody.
    void observe(std::function<void()> observer);

    // Takes the configuration's appearance and language; always hands the language to the applier.
    void apply(const Configuration& configuration);
    // The accent of the profile the main window shows; it wins over the configured accent.
    void setProfileAccent(std::optional<RGBColor> accent);
    // Renders an appearance on a chosen desktop scheme (the screenshot tool).
    void preview(const AppearanceSettings& appearance, bool desktopIsDark);
    void systemDidChange(ThemeScheme scheme, RGBColor accent);

private:
    void resolve();
    void publish() const;
    void notify() const;

    AppearanceSettings appearance_ = AppearanceSettings::defaults();
    AppLanguage language_ = AppLanguage::system;
    std::optional<RGBColor> profileAccent_;
    ResolvedTheme theme_;
    ThemeScheme systemScheme_;
    RGBColor systemAccent_;
    bool publishes_;
    LanguageApplying& languageApplier_;
    std::vector<std::function<void()>> observers_;
};

} // namespace kestrune
