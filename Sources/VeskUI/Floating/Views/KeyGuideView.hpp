#pragma once

// The key guide's panel: the app in front, the profile in force and the knob's mode over the
// F-keys in three groups of four and the column of navigation keys, with a note when the profile
// sets no key. It reads the running application's state for the guide, not the window, so
// showing it makes no window model. It keeps no copy of the configuration: it builds its content again
// whenever the configuration, the app in front or the knob's modes change, or the theme does.

#include "Platform/Values/Observable.hpp"
#include "VeskUI/Floating/KeyGuideContent.hpp"
#include "VeskUI/Floating/KeyGuideLiveState.hpp"
#include "VeskUI/Floating/Views/FloatingCard.hpp"

#include <vector>

namespace kestrune {

class AppServices;

class KeyGuideView final : public FloatingCard {
    Q_OBJECT

public:
    // `services`, and the running application `state` reads, outlive the panel; `services` give
    // the apps' icons.
    KeyGuideView(KeyGuideLiveState state, AppServices& services, QWidget* parent = nullptr);

    const KeyGuideContent& content() const { return content_; }
    // The header's texts as shown: the app, the profile line, the knob's title and its line.
    QStringList headerTexts() const;
    double navigationColumnWidth() const;
    bool showsNoKeysNote() const;

private:
    void refresh();
    void rebuild();

    KeyGuideLiveState state_;
    AppServices& services_;
    KeyGuideContent content_;
    QWidget* body_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
