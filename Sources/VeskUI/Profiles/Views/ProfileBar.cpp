/*
 * Keeps a row of profile chips in step with the store and runs the two popups that hang from the
 * row. The configuration, the selected profile and the frontmost app are observed, and a change in
 * one of them runs refresh, which reuses, creates and drops chips. Clicks travel the other way:
 * they write to the store, and the store's notification brings the result back to the chips. A
 * popup is closed by hiding it, and the handler of its closed signal clears the matching pointers
 * and schedules the deletion.
 */
#include "VeskUI/Profiles/Views/ProfileBar.hpp"

#include "Platform/Executors/Executor.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/MotionScope.hpp"
#include "VeskUI/Design/Views/Hairline.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/SidewaysStrip.hpp"
#include "VeskUI/Profiles/ProfileBarPresentation.hpp"
#include "VeskUI/Profiles/ProfilesStore.hpp"
#include "VeskUI/Profiles/Views/LiveProfileIndicator.hpp"
#include "VeskUI/Profiles/Views/NewProfilePopover.hpp"
#include "VeskUI/Profiles/Views/ProfileChip.hpp"
#include "VeskUI/Profiles/Views/ProfileEditor.hpp"
#include "VeskUI/Profiles/Views/ProfilePresetsButton.hpp"
#include "VeskUI/Services/AppServices.hpp"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr int barSideMargin = 24;
constexpr int profileBarSpacing = 12;
constexpr int barChipSpacing = 8;
constexpr int barSeparatorHeight = 18;
constexpr double barAddButtonSize = 26;

// A popup whose size follows its content's.
AnchoredPopup* profileBarPopup(QWidget* anchor, QWidget* content) {
    auto* popup = new AnchoredPopup(anchor);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    // The fixed-size constraint ties the popup to the layout's size hint, so it grows or shrinks
    // when the editor inside changes page.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The popup owns its content from here on: deleting the popup deletes the editor or the
    // choices too, so the raw pointers to them must be cleared when it closes.
    content->setParent(popup);
    layout->addWidget(content);
    return popup;
}

} // namespace

// The callback of scroll_ uses strip_, which works because strip_ is declared, and so initialized,
// first. The animated value is a double and the scroll bar takes whole pixels, hence the rounding.
ProfileBar::ProfileBar(ProfilesStore& profiles, MainModel& model, Executor& mainLoop,
                       WindowNavigation navigation, QWidget* parent)
    : QWidget(parent)
    , profiles_(profiles)
    , model_(model)
    , mainLoop_(mainLoop)
    , navigation_(std::move(navigation))
    , strip_(new SidewaysStrip(this))
    , scroll_(this, MainMotion::swap,
              [this] { strip_->horizontalScrollBar()->setValue(std::lround(scroll_.value())); }) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(barSideMargin, 0, barSideMargin, 0);
    row->setSpacing(profileBarSpacing);

    strip_->setWidgetResizable(true);
    strip_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    strip_->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* chips = new QWidget;
    chipRow_ = new QHBoxLayout(chips);
    chipRow_->setContentsMargins(1, 2, 1, 2);
    chipRow_->setSpacing(barChipSpacing);
    add_ = new MainIconButton("plus", qTranslated("Criar um perfil"),
                              {.tint = std::nullopt, .isProminent = false, .isQuiet = true}, barAddButtonSize,
                              chips);
    connect(add_, &QAbstractButton::clicked, this, &ProfileBar::openNewProfileChoices);
    // The button and the stretch go in before there are chips. Since refresh inserts chips from
    // index 0, they stay behind them: with two profiles the row reads chip, chip, button, stretch.
    chipRow_->addWidget(add_, 0, Qt::AlignVCenter);
    chipRow_->addStretch();
    strip_->setWidget(chips);
    row->addWidget(strip_, 1);

    indicator_ = new LiveProfileIndicator(profiles_, this);
    row->addWidget(indicator_, 0, Qt::AlignVCenter);
    auto* separator = new Hairline(Qt::Vertical, this);
    separator->setFixedSize(1, barSeparatorHeight);
    row->addWidget(separator, 0, Qt::AlignVCenter);
    presets_ = new ProfilePresetsButton([this] { navigation_.openPresets(); }, this);
    row->addWidget(presets_, 0, Qt::AlignVCenter);

    // The chips are filled once by hand, when the row, the add button and the strip's content
    // exist. The three observers cover later changes: the list and the pin come from the
    // configuration, the highlight from the selection, and the live dot also depends on the
    // frontmost app.
    refresh();
    subscriptions_.push_back(profiles_.configuration().observe([this](const auto&) { refresh(); }));
    subscriptions_.push_back(profiles_.selectedProfileID().observe([this](const auto&) { refresh(); }));
    subscriptions_.push_back(profiles_.frontmostApp().observe([this](const auto&) { refresh(); }));
}

ProfileBar::~ProfileBar() {
    // The popups would otherwise report closing to a bar that is gone.
    for (AnchoredPopup* popup : {editorPopup_.data(), choicesPopup_.data()}) {
        // The guarded pointer is null when no popup is open or when it has already been destroyed.
        if (popup) {
            popup->disconnect();
            delete popup;
        }
    }
}

// Relies on order_ and chips_ holding the same ids, as they do whenever refresh has finished; at()
// throws if an id has no chip.
std::vector<ProfileChip*> ProfileBar::chips() const {
    std::vector<ProfileChip*> shown;
    for (const Uuid& id : order_) {
        shown.push_back(chips_.at(id));
    }
    return shown;
}

ProfileChip* ProfileBar::chip(const Uuid& profileID) const {
    const auto found = chips_.find(profileID);
    return found == chips_.end() ? nullptr : found->second;
}

// Matches the chips to the configuration by id. With chips A, B, C and profiles A, C, D, the chips
// of A and C move to kept, D gets a new one, and B is left behind in chips_ and is discarded after
// the loop.
void ProfileBar::refresh() {
    const Configuration& configuration = profiles_.configuration().value();
    const Uuid live = liveProfileID(configuration, profiles_.frontmostApp().value());
    std::map<Uuid, ProfileChip*> kept;
    order_.clear();
    int index = 0;
    for (const Profile& profile : profileBarOrder(configuration)) {
        // An existing chip is reused so that its hover state and running animation survive. The
        // explicit this is needed because the local variable hides the method of the same name.
        ProfileChip* chip = this->chip(profile.id);
        if (!chip) {
            // The callbacks outlive this pass over the configuration, so they hold a copy of the
            // id and not a reference to the profile.
            const Uuid id = profile.id;
            chip =
                new ProfileChip([this, id] { select(id); }, [this, id] { openEditor(id); }, strip_->widget());
        }
        // Does nothing for a chip just made. What remains in chips_ after the loop belongs to
        // profiles that no longer exist.
        chips_.erase(profile.id);
        kept.emplace(profile.id, chip);
        order_.push_back(profile.id);
        std::optional<IconImage> icon;
        if (const AppReference* app = profile.app()) {
            icon = profiles_.services().iconForBundleID(app->bundleID);
        }
        chip->show(profile, std::move(icon),
                   {.isSelected = profiles_.selectedProfileID().value() == profile.id,
                    .isLive = live == profile.id,
                    .isPinned = configuration.pinnedProfileID == profile.id,
                    .isEditable = !profile.isGlobal()});
        // Inserting a widget the layout already holds moves it, so a reordered profile ends up at
        // its new index without being rebuilt.
        chipRow_->insertWidget(index++, chip, 0, Qt::AlignVCenter);
        // A child added to a parent that is already on screen stays hidden until it is shown.
        chip->setVisible(true);
    }
    // The chips of removed profiles go; one may hold the click that removed it.
    for (auto& [id, gone] : chips_) {
        // The open editor hangs from the chip that is about to go, so it closes first.
        if (editedProfileID_ == id && editorPopup_) {
            editorPopup_->hide();
        }
        gone->hide();
        gone->deleteLater();
    }
    chips_ = std::move(kept);
}

// Touches no chip: the observer of the selection runs refresh, which redraws both the old and the
// new choice.
void ProfileBar::select(const Uuid& profileID) {
    withMotion(MainMotion::swap, [&] { profiles_.selectedProfileID().set(profileID); });
}

// Does nothing for an id without a chip or a stored profile, nor for the global profile, which has
// no editor.
void ProfileBar::openEditor(const Uuid& profileID) {
    ProfileChip* anchor = chip(profileID);
    const Profile* profile = profiles_.configuration().value().profile(profileID);
    if (!anchor || !profile || profile->isGlobal()) {
        return;
    }
    // Set before the old popup is hidden. When the editor of A gives way to that of B, the closed
    // handler of A finds B here and leaves it alone.
    editedProfileID_ = profileID;
    if (editorPopup_) {
        editorPopup_->hide();
    }
    scrollToChip(anchor);
    editor_ = new ProfileEditor(
        profiles_, mainLoop_, model_,
        [this, profileID] {
            // The id is compared so that an editor already replaced by another profile's cannot
            // close its successor.
            if (editedProfileID_ == profileID && editorPopup_) {
                editorPopup_->hide();
            }
        },
        *profile);
    AnchoredPopup* popup = profileBarPopup(anchor, editor_);
    editorPopup_ = popup;
    connect(popup, &AnchoredPopup::closed, this, [this, popup, profileID] {
        // Only the editor still open clears the state: closing one never closes another.
        if (editorPopup_ == popup) {
            editorPopup_ = nullptr;
            editor_ = nullptr;
            if (editedProfileID_ == profileID) {
                editedProfileID_.reset();
            }
        }
        // Deletion waits for the event loop because the popup is still emitting this signal.
        popup->deleteLater();
    });
    popup->showAtAnchor();
}

// The strip can also be scrolled by hand, which leaves scroll_ behind. It is therefore set to the
// bar's real position before the target: with scroll_ at 0, the bar at 120 and a target of 200,
// the movement runs from 120 and not from 0.
void ProfileBar::scrollToChip(ProfileChip* chip) {
    const std::optional<int> to = strip_->offsetShowing(chip);
    if (!to) {
        return;
    }
    // The editor opens where the chip lands; the strip moves there with the swap.
    scroll_.jumpTo(strip_->horizontalScrollBar()->value());
    scroll_.setTarget(*to);
}

// A second request while the choices are open is ignored, which keeps a single popup.
void ProfileBar::openNewProfileChoices() {
    if (choicesPopup_) {
        return;
    }
    choices_ = new NewProfilePopover(profiles_, {.onFrontmostApp =
                                                     [this](const AppReference& app) {
                                                         closeNewProfileChoices();
                                                         withMotion(MainMotion::swap,
                                                                    [&] { profiles_.addProfile(app); });
                                                     },
                                                 .onNamedProfile = [this] { addNamedProfile(); },
                                                 .onPreset =
                                                     [this] {
                                                         closeNewProfileChoices();
                                                         navigation_.openPresets();
                                                     }});
    AnchoredPopup* popup = profileBarPopup(add_, choices_);
    choicesPopup_ = popup;
    connect(popup, &AnchoredPopup::closed, this, [this, popup] {
        if (choicesPopup_ == popup) {
            choicesPopup_ = nullptr;
            choices_ = nullptr;
        }
        // Closing can start inside a callback of the popover this popup owns, so the popup must
        // outlive the current call.
        popup->deleteLater();
    });
    popup->showAtAnchor();
}

void ProfileBar::closeNewProfileChoices() {
    if (choicesPopup_) {
        choicesPopup_->hide();
    }
}

void ProfileBar::addNamedProfile() {
    closeNewProfileChoices();
    Uuid added;
    // The id is written through a reference inside the change and copied into the posted task
    // afterwards.
    withMotion(MainMotion::swap, [&] { added = profiles_.addNamedProfile(L10n::tr("Novo perfil")); });
    // The new chip is made by this change; its editor opens on it once the change is over.
    mainLoop_.post([this, added, alive = std::weak_ptr(lifetime_)] {
        // The bar alone owns lifetime_, so the lock fails once the bar is destroyed and the
        // captured this is left untouched. A profile removed in the meantime is caught by the
        // checks in openEditor.
        if (alive.lock()) {
            openEditor(added);
        }
    });
}

} // namespace kestrune
