#pragma once

// The key guide's panel: the app in front, the profile in force and the knob's mode over the
// F-keys in three groups of four and the column of navigation keys, with a note when the profile
// sets no key. It keeps no copy of the configuration: it builds its content again whenever the
// store's configuration, the app in front or the knob's modes change, or the theme does.

#include "Platform/Values/Observable.hpp"
#include "VeskUI/Floating/KeyGuideContent.hpp"
#include "VeskUI/Floating/Views/FloatingCard.hpp"

#include <vector>

namespace kestrune {

class AppStore;

class KeyGuideView final : public FloatingCard {
    Q_OBJECT

public:
    explicit KeyGuideView(const AppStore& store, QWidget* parent = nullptr);

    const KeyGuideContent& content() const { return content_; }
    // The header's texts as shown: the app, the profile line, the knob's title and its line.
    QStringList headerTexts() const;
    double navigationColumnWidth() const;
    bool showsNoKeysNote() const;

private:
    void refresh();
    void rebuild();

    const AppStore& store_;
    KeyGuideContent content_;
    QWidget* body_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
