#pragma once

// The apps section of a group profile's editor: each app with its icon and name and a button that
// takes it out at once, the note for a group without apps, and the button that asks the editor for
// its picker. The list grows with its rows up to a height, then scrolls.

#include "Platform/Values/Uuid.hpp"
#include "VeskRules/AppReference.hpp"

#include <QWidget>
#include <functional>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace kestrune {

class MainIconButton;
class ProfilesStore;
struct Profile;

class ProfileAppsEditor final : public QWidget {
public:
    static constexpr int listHeightLimit = 132;

    ProfileAppsEditor(ProfilesStore& store, const Profile& profile, std::function<void()> onAdd,
                      QWidget* parent = nullptr);

    // The profile as stored now; the rows follow its apps.
    void setProfile(const Profile& profile);

    MainIconButton* addButton() const { return add_; }
    // Shown while the group has no apps.
    QWidget* emptyNote() const { return emptyNote_; }
    QScrollArea* list() const { return list_; }
    // One per app, in the profile's order.
    const std::vector<MainIconButton*>& removeButtons() const { return removeButtons_; }

private:
    void show(std::vector<AppReference> apps);

    ProfilesStore& store_;
    Uuid profileID_;
    MainIconButton* add_;
    QWidget* emptyNote_;
    QScrollArea* list_;
    QWidget* rows_ = nullptr;
    std::vector<AppReference> shownApps_;
    std::vector<MainIconButton*> removeButtons_;
};

} // namespace kestrune
