#pragma once

// The row at the top of the keyboard tab where the user meets profiles: a chip per profile (the
// global one first) and the button that makes a profile, in a strip that scrolls sideways; then
// the line that names the profile in force, a short upright line and the presets button, which
// always stay in view. A click on a chip selects the profile to show and edit; a chip's edit
// action opens the profile editor under it, one editor at a time.

#include "Platform/Values/Observable.hpp"
#include "Platform/Values/Uuid.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/Overlays.hpp"
#include "VeskUI/Services/WindowNavigation.hpp"

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QHBoxLayout;

namespace kestrune {

class Executor;
class LiveProfileIndicator;
class MainIconButton;
class MainModel;
class NewProfilePopover;
class ProfileChip;
class ProfileEditor;
class ProfilePresetsButton;
class ProfilesStore;
class SidewaysStrip;

class ProfileBar final : public QWidget {
public:
    // The presets button and the new-profile choices open the presets area through `navigation`;
    // a new profile's editor opens on `mainLoop` once the change that made it is over. Everything
    // given outlives the bar.
    ProfileBar(ProfilesStore& profiles, MainModel& model, Executor& mainLoop, WindowNavigation navigation,
               QWidget* parent = nullptr);
    ~ProfileBar() override;

    // The chips in the order shown.
    std::vector<ProfileChip*> chips() const;
    ProfileChip* chip(const Uuid& profileID) const;
    SidewaysStrip* strip() const { return strip_; }
    MainIconButton* addButton() const { return add_; }
    LiveProfileIndicator* indicator() const { return indicator_; }
    ProfilePresetsButton* presetsButton() const { return presets_; }
    // The profile whose editor is open, and the editor.
    const std::optional<Uuid>& editedProfileID() const { return editedProfileID_; }
    ProfileEditor* editor() const { return editor_; }
    // The new-profile choices, while they are open.
    NewProfilePopover* newProfileChoices() const { return choices_; }

    void openEditor(const Uuid& profileID);
    void openNewProfileChoices();

private:
    void refresh();
    void select(const Uuid& profileID);
    void closeNewProfileChoices();
    void addNamedProfile();
    void scrollToChip(ProfileChip* chip);

    ProfilesStore& profiles_;
    MainModel& model_;
    Executor& mainLoop_;
    WindowNavigation navigation_;
    SidewaysStrip* strip_;
    QHBoxLayout* chipRow_;
    MainIconButton* add_;
    LiveProfileIndicator* indicator_;
    ProfilePresetsButton* presets_;
    std::map<Uuid, ProfileChip*> chips_;
    std::vector<Uuid> order_;
    std::optional<Uuid> editedProfileID_;
    QPointer<AnchoredPopup> editorPopup_;
    ProfileEditor* editor_ = nullptr;
    QPointer<AnchoredPopup> choicesPopup_;
    NewProfilePopover* choices_ = nullptr;
    AnimatedValue scroll_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>();
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
