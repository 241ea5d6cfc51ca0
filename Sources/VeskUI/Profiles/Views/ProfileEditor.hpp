#pragma once

// What a profile chip's popover holds: the profile's name and emoji (or back to its app's own),
// its look, the apps of a group profile, the pin that keeps it in force in every app, and its
// removal after a question in place. Every edit is stored at once; closing only closes.
//
// The name and emoji fields are seeded once and then drive the stored values; everything else
// follows the profile as stored, or the profile as opened once it is gone. For a group profile
// the form gives way to the picker of installed apps while one is being added.

#include "Platform/Values/Observable.hpp"
#include "Platform/Values/Uuid.hpp"
#include "VeskUI/Design/Views/Overlays.hpp"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QStackedWidget;

namespace kestrune {

class AppPickerView;
class Executor;
class MainIconButton;
class MainModel;
class NeonSwitch;
class ProfileAppsEditor;
class ProfileLookEditor;

class ProfileMarkView;
class ProfilesStore;
struct Profile;

// The square the emoji is typed into, over the profile's mark while it is empty; its border
// lights while the field has the focus.
class EmojiWell final : public QWidget {
public:
    EmojiWell(QLineEdit* field, ProfileMarkView* badge, QWidget* parent = nullptr);
    ProfileMarkView* badge() const { return badge_; }
    bool isLit() const;
    QSize sizeHint() const override { return {44, 44}; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* field_;
    ProfileMarkView* badge_;
};

class ProfileEditor final : public QWidget {
public:
    static constexpr int formWidth = 320;

    // An app picked is added once the picker's page has gone, on `mainLoop`.
    ProfileEditor(ProfilesStore& store, Executor& mainLoop, MainModel& model, std::function<void()> onClose,
                  const Profile& openedWith, QWidget* parent = nullptr);
    ~ProfileEditor() override;

    const Uuid& profileID() const;
    // The profile as stored, else as it was opened.
    Profile liveProfile() const;

    QLineEdit* nameField() const { return name_; }
    QLineEdit* emojiField() const { return emoji_; }
    EmojiWell* emojiWell() const { return well_; }
    ProfileLookEditor* lookEditor() const { return look_; }
    // Only for a group profile.
    ProfileAppsEditor* appsEditor() const { return apps_; }
    NeonSwitch* pinSwitch() const { return pin_; }
    MainIconButton* emojiButton() const { return emojiButton_; }
    // Absent for a group profile.
    MainIconButton* restoreButton() const { return restore_; }
    MainIconButton* removeButton() const { return remove_; }
    MainIconButton* cancelRemovalButton() const { return cancelRemoval_; }
    MainIconButton* confirmRemovalButton() const { return confirmRemoval_; }
    // The emoji grid, while it is open.
    AnchoredPopup* emojiPalette() const { return palette_; }
    // While an app is being added: the picker in the form's place.
    AppPickerView* appPicker() const { return picker_; }
    bool isPickingApp() const;
    bool isConfirmingRemoval() const;

    // The bottom row's question, or back to its buttons.
    void setConfirmingRemoval(bool isConfirming);
    // The installed apps' picker in the form's place.
    void startPickingApp();
    void stopPickingApp();
    // The focus goes to the emoji field, then the emoji grid opens under it.
    void pickEmoji();
    // Told when the editor's size changes because the picker or the form came in.
    void setOnResize(std::function<void()> onResize) { onResize_ = std::move(onResize); }

private:
    QWidget* makeForm();
    QWidget* makeIdentityRow(QWidget* form);
    QWidget* makePinRow(QWidget* form);
    QWidget* makeBottomRow(QWidget* form);
    void nameDidChange(const QString& text);
    void emojiDidChange(const QString& text);
    void save();
    void refresh();
    void fillPicker();
    void showPage(QWidget* page);
    void remove();

    ProfilesStore& store_;
    Executor& mainLoop_;
    MainModel& model_;
    std::function<void()> onClose_;
    std::function<void()> onResize_;
    std::unique_ptr<const Profile> openedWith_;
    QStackedWidget* pages_;
    QWidget* form_;
    QLineEdit* name_ = nullptr;
    QLineEdit* emoji_ = nullptr;
    EmojiWell* well_ = nullptr;
    ProfileLookEditor* look_ = nullptr;
    ProfileAppsEditor* apps_ = nullptr;
    NeonSwitch* pin_ = nullptr;
    MainIconButton* emojiButton_ = nullptr;
    MainIconButton* restore_ = nullptr;
    MainIconButton* remove_ = nullptr;
    QWidget* actions_ = nullptr;
    QWidget* question_ = nullptr;
    MainIconButton* cancelRemoval_ = nullptr;
    MainIconButton* confirmRemoval_ = nullptr;
    QPointer<AnchoredPopup> palette_;
    QWidget* pickerPage_ = nullptr;
    AppPickerView* picker_ = nullptr;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>();
    std::vector<Subscription> subscriptions_;
    Subscription appsWatch_;
};

} // namespace kestrune
