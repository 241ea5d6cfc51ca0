#pragma once

// The side panel of the keyboard tab's functions view: the overview while nothing is selected, the
// knob's panel on its rotate or press page for the knob, the key's panel for any other key. A new
// selection or a new edited profile builds new content, which cross-fades from the old; the same
// one keeps the content and whatever it holds (a search being typed, an open editor).

#include "Platform/Values/Observable.hpp"
#include "VeskRules/ProfileStyle.hpp"
#include "VeskUI/Design/Views/Card.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Keyboard/SidePanelChoice.hpp"
#include "VeskUI/Keyboard/Views/KeyboardHosts.hpp"

#include <optional>
#include <vector>

class QVBoxLayout;

namespace kestrune {

class AppStore;
class MainModel;

class ConfigPanel final : public Card {
    Q_OBJECT

public:
    ConfigPanel(AppStore& store, MainModel& model, KeyboardHosts hosts, QWidget* parent = nullptr);

    const SidePanelChoice& choice() const { return choice_; }
    // The content on screen, inside the holder that carries the profile's font design.
    QWidget* content() const { return content_; }

protected:
    // A click on the panel's own surface stays with it: it is not empty space.
    void mousePressEvent(QMouseEvent* event) override;

private:
    void refresh();
    void show(bool fades);
    QWidget* makeContent(QWidget* holder) const;

    AppStore& store_;
    MainModel& model_;
    KeyboardHosts hosts_;
    SidePanelChoice choice_;
    std::optional<ProfileTypeDesign> design_;
    QVBoxLayout* stack_;
    QWidget* holder_ = nullptr;
    QWidget* content_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
