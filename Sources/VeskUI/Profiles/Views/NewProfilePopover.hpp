#pragma once

// The three ways to make a profile, one row each: a named profile for apps picked later, the
// profile of the app in front, and a ready-made one from the presets. The popover makes nothing
// itself: each row calls the bar back. The app in front is offered only while no profile covers
// it, and the row says why it is not.

#include "Platform/Values/Observable.hpp"
#include "VeskRules/AppReference.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace kestrune {

class ProfilesStore;

// One way to make a profile: its symbol on a disc, its title, a short note and the info symbol.
class NewProfileKindRow final : public ControlButton {
public:
    NewProfileKindRow(std::string symbolName, QString title, QWidget* parent = nullptr);
    // `info` is the tooltip and is read out as the row's description.
    void setNoteAndInfo(std::optional<QString> note, const QString& info);
    const std::optional<QString>& note() const { return note_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbolName_;
    std::optional<QString> note_;
};

class NewProfilePopover final : public QWidget {
public:
    // The rows with their padding round them.
    static constexpr int paddedWidth = 410;

    struct Actions {
        std::function<void(const AppReference&)> onFrontmostApp;
        std::function<void()> onNamedProfile;
        std::function<void()> onPreset;
    };
    NewProfilePopover(ProfilesStore& store, Actions actions, QWidget* parent = nullptr);

    NewProfileKindRow* namedRow() const { return named_; }
    NewProfileKindRow* frontmostRow() const { return frontmost_; }
    NewProfileKindRow* presetRow() const { return preset_; }

private:
    void refresh();

    ProfilesStore& store_;
    Actions actions_;
    NewProfileKindRow* named_;
    NewProfileKindRow* frontmost_;
    NewProfileKindRow* preset_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
