/*
 * Builds the profile design screens as widget trees over in-memory stores. The tables at the end
 * pair a name and a size with a builder, which returns the root widget together with whatever
 * state must outlive it. The window screens hand MainSnapshots::window one function that edits the
 * sample configuration and one that sets selections on the store; the editor screens make their
 * own store and end in ProfileSnapshots::editor. Configurations are edited by value, so a step has
 * to start from the result of the step before or the earlier edits are lost.
 */
#include "VeskUI/Snapshots/ProfileSnapshots.hpp"

#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Design/ThemeCenter.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/PopoverCard.hpp"
#include "VeskUI/Design/Views/WindowBackdrop.hpp"
#include "VeskUI/Profiles/Views/NewProfilePopover.hpp"
#include "VeskUI/Profiles/Views/ProfileEditor.hpp"
#include "VeskUI/Profiles/Views/ProfileMarkView.hpp"
#include "VeskUI/Profiles/Views/ProfilePresetsButton.hpp"
#include "VeskUI/Snapshots/MainSnapshots.hpp"
#include "VeskUI/Snapshots/PreviewAppStore.hpp"

#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr int profileSnapshotPadding = 16;
constexpr int profileSnapshotSpacing = 14;

// The order here is the order of the columns in profileMarksScreen. The services are enumerated,
// so a new PresetService adds a column by itself, while the screen's width stays fixed in the
// table below.
std::vector<ProfileMark> everyProfileMark() {
    std::vector<ProfileMark> marks{
        ProfileMark::allApps(),
        ProfileMark::tag(),
        ProfileMark::emoji("🎨"),
        ProfileMark::application("org.example.Editor", "Editor de texto", std::nullopt),
        ProfileMark::application("com.figma.Desktop", "Figma", PresetService::figma),
    };
    for (const PresetService service : allCases<PresetService>()) {
        marks.push_back(ProfileMark::service(service));
    }
    return marks;
}

// No store stands behind these widgets, so the state half of the result is null.
SnapshotView profileMarksScreen(SnapshotContext&) {
    auto backdrop = std::make_unique<WindowBackdrop>();
    auto* grid = new QGridLayout(backdrop.get());
    grid->setContentsMargins(profileSnapshotPadding, profileSnapshotPadding, profileSnapshotPadding,
                             profileSnapshotPadding);
    grid->setSpacing(profileSnapshotSpacing);
    const std::vector<ProfileMark> marks = everyProfileMark();
    struct MarkRow {
        bool isSelected;
        double size;
    };
    // One row of the grid per entry. Taken at these sizes, the marks fill 22 + 22 + 44, plus two
    // gaps of 14 and 16 of padding at either end: 148, within the screen's height of 176.
    constexpr MarkRow markRows[] = {{false, 22}, {true, 22}, {false, 44}};
    for (int row = 0; row < static_cast<int>(std::size(markRows)); ++row) {
        for (int column = 0; column < static_cast<int>(marks.size()); ++column) {
            grid->addWidget(new ProfileMarkView(marks[column], std::nullopt, markRows[row].isSelected,
                                                markRows[row].size, backdrop.get()),
                            row, column, Qt::AlignCenter);
        }
    }
    return {nullptr, std::move(backdrop)};
}

SnapshotView presetsButtonScreen(SnapshotContext&) {
    auto backdrop = std::make_unique<WindowBackdrop>();
    auto* row = new QHBoxLayout(backdrop.get());
    row->setContentsMargins(profileSnapshotPadding, 0, profileSnapshotPadding, 0);
    row->setSpacing(profileSnapshotSpacing);
    // Equal stretches before and after the pair keep both buttons centred in whatever width is
    // left.
    row->addStretch();
    auto* resting = new ProfilePresetsButton([] {}, backdrop.get());
    auto* hovered = new ProfilePresetsButton([] {}, backdrop.get());
    row->addWidget(resting);
    row->addWidget(hovered);
    row->addStretch();
    // The hovered look is reached through a real enter event, as the pointer would cause it.
    // sendEvent delivers before it returns and does not take the event over, so it can live on the
    // stack. No leave event follows, and the button stays hovered for the picture.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(hovered, &enter);
    return {nullptr, std::move(backdrop)};
}

// A store of its own, and the main model the editor picks apps from.
struct ProfileEditorFixture {
    explicit ProfileEditorFixture(PreviewAppStore made)
        : preview(std::move(made)) {}

    // Must stay above the model: members are initialised in the order they are declared, and the
    // model's initialiser already reads preview.store. Destruction runs the other way, so the
    // model goes before the store.
    PreviewAppStore preview;
    // Any question the model asks is answered yes on the spot, so no dialog has to exist.
    MainModel model{preview.store->services(),
                    [](std::string, std::function<void(bool)> answer) { answer(true); }};
};

// The view padded on the window's backdrop, at the top left, as its popover shows it.
std::unique_ptr<QWidget> onBackdrop(QWidget* content) {
    auto backdrop = std::make_unique<WindowBackdrop>();
    auto* layout = new QVBoxLayout(backdrop.get());
    layout->setContentsMargins(profileSnapshotPadding, profileSnapshotPadding, profileSnapshotPadding,
                               profileSnapshotPadding);
    // On the surface the popover draws around it in the window.
    layout->addWidget(new PopoverCard(content, backdrop.get()), 0, Qt::AlignTop | Qt::AlignLeft);
    // Takes the height the card does not need.
    layout->addStretch();
    return backdrop;
}

constexpr QSize namedWindowSize{1120, 860};
// Used both to create the profile and to find it again in selectNamed, which compares the exact
// text. A different spelling in one place would leave the selection as it was, without an error.
constexpr std::string_view photoProfileName = "Edição de fotos";

// The configuration given with "Edição de fotos", filled in, and "Trabalho", empty, after its
// profiles; the first one pinned on request.
Configuration withPhotoProfiles(const Configuration& base, UuidGenerator& ids, bool pinned) {
    // The result carries the new configuration and the identifier of the new profile; the edits
    // below need both.
    const AddedProfile photos = addingNamedProfile(base, photoProfileName, ids);
    // A reference into photos, which therefore has to stay unmoved until the last edit has used
    // the identifier.
    const Uuid& id = photos.profileID;
    const AppReference photosApp{"com.apple.Photos", "Fotos"};
    Configuration configuration = addingApp(photos.configuration, photosApp, id);
    configuration = addingApp(configuration, {"com.apple.Preview", "Pré-visualização"}, id);
    configuration = settingProfileIdentity(configuration, std::string(photoProfileName), "📸", id);
    configuration = settingProfileTitle(configuration, "Meu estúdio de fotos", id);
    configuration =
        settingProfileStyle(configuration, ProfileStyle{RGBColor(0xEF4F6B), ProfileTypeDesign::rounded}, id);
    configuration = settingAction(configuration, Action::builtin(BuiltinAction::undo), KeyControl::f5, id);
    configuration = settingAction(configuration, Action::builtin(BuiltinAction::redo), KeyControl::f6, id);
    configuration = settingAction(configuration, Action::openApp(photosApp), KeyControl::f1, id);
    configuration = settingKnobRotation(
        configuration,
        KnobRotation::fixed(KnobMode{.id = ids.next(), .function = KnobFunction::of(KnobFunctionKind::zoom)}),
        id);
    // Only the configuration is kept, since nothing later refers to this profile by its
    // identifier.
    configuration = addingNamedProfile(configuration, "Trabalho", ids).configuration;
    return pinned ? settingPinnedProfile(configuration, id) : configuration;
}

// Selects the first profile other than the global one with the custom name; none, nothing.
void selectNamed(AppStore& store, std::string_view name) {
    for (const Profile& profile : store.configuration.value().appProfiles()) {
        if (profile.customName == name) {
            store.selectedProfileID.set(profile.id);
            return;
        }
    }
}

// The two flags are independent: pinned changes the configuration, selectsPhotos changes only the
// store's selection. With (true, false) the profile is pinned and the selection is left alone. A
// key is selected only when given: F5 in the table below is the key that withPhotoProfiles sets to
// undo.
SnapshotScreen::Builder photoWindow(bool pinned, bool selectsPhotos,
                                    std::optional<KeyControl> key = std::nullopt) {
    return MainSnapshots::window(
        allGoodAppStatus(),
        [pinned](const Configuration& sample, UuidGenerator& ids) {
            return withPhotoProfiles(sample, ids, pinned);
        },
        [selectsPhotos, key](AppStore& store) {
            if (selectsPhotos) {
                selectNamed(store, photoProfileName);
            }
            if (key) {
                store.selectedControl.set(ControlID::key(*key));
            }
        });
}

// The first two profiles get nothing but a name, while the third is made from an app. The
// selection goes by custom name, so the text passed to selectNamed has to match the name given to
// the first profile.
SnapshotScreen::Builder logosWindow() {
    return MainSnapshots::window(
        allGoodAppStatus(),
        [](const Configuration& sample, UuidGenerator& ids) {
            Configuration configuration = addingNamedProfile(sample, "Google Meet", ids).configuration;
            configuration = addingNamedProfile(configuration, "Notion", ids).configuration;
            return addingAppProfile(configuration, {"com.linear", "Linear"}, ids).configuration;
        },
        [](AppStore& store) { selectNamed(store, "Google Meet"); });
}

SnapshotView newProfileMenu(SnapshotContext& context) {
    // Held by a shared pointer and returned with the view, because the popover works on this
    // store's profiles and must not outlive it.
    auto preview = std::make_shared<PreviewAppStore>(
        PreviewAppStore::make(sampleConfiguration(context.ids), context.mainLoop, context.ids));
    auto* choices =
        new NewProfilePopover(preview->store->profiles(), {[](const AppReference&) {}, [] {}, [] {}});
    return {std::move(preview), onBackdrop(choices)};
}

SnapshotView photoEditor(SnapshotContext& context) {
    PreviewAppStore preview =
        PreviewAppStore::make(withPhotoProfiles(sampleConfiguration(context.ids), context.ids, false),
                              context.mainLoop, context.ids);
    // Has to come before selectedProfile is read below, which would otherwise give whichever
    // profile the store started with.
    selectNamed(*preview.store, photoProfileName);
    // A copy, because the store is moved into the editor call below while the identifier is still
    // being passed along.
    const Profile profile = preview.store->selectedProfile();
    // The popover carries the profile's accent, as the main window shows it.
    context.theme.setProfileAccent(profile.style ? profile.style->accent : std::nullopt);
    return ProfileSnapshots::editor(std::move(preview), profile.id, false);
}

SnapshotView newNamedEditor(SnapshotContext& context) {
    PreviewAppStore preview =
        PreviewAppStore::make(Configuration::factory(context.ids), context.mainLoop, context.ids);
    // Created through the store's own profiles model rather than by editing the configuration
    // first, so the editor opens on what that operation leaves behind.
    const Uuid added = preview.store->profiles().addNamedProfile(L10n::tr("Novo perfil"));
    return ProfileSnapshots::editor(std::move(preview), added, false);
}

} // namespace

SnapshotView ProfileSnapshots::editor(PreviewAppStore preview, const Uuid& profileID,
                                      bool isConfirmingRemoval) {
    // The store moves to its final place on the heap first. Everything below reaches it through
    // the fixture, since the parameter has been moved from.
    auto fixture = std::make_shared<ProfileEditorFixture>(std::move(preview));
    AppStore& store = *fixture->preview.store;
    const Profile* found = store.configuration.value().profile(profileID);
    // Copied out of the configuration, so the editor is not handed a pointer into a value that a
    // later edit may replace.
    const Profile profile = found ? *found : store.selectedProfile();
    auto* editor = new ProfileEditor(store.profiles(), store.mainLoop(), fixture->model, [] {}, profile);
    editor->setConfirmingRemoval(isConfirmingRemoval);
    // The fixture travels with the widget: the editor was given the store's profiles, its main
    // loop and the model, and all of them live there.
    return {std::move(fixture), onBackdrop(editor)};
}

std::vector<SnapshotScreen> NamedProfileSnapshots::screens() {
    // In photoWindow the first flag pins and the second selects. The last three entries name plain
    // functions, so their stores are made only when a screen is built.
    return {
        {"main-profile-named", namedWindowSize, photoWindow(false, true)},
        {"main-profile-named-key", namedWindowSize, photoWindow(false, true, KeyControl::f5)},
        {"main-profile-pinned", namedWindowSize, photoWindow(true, false)},
        {"main-profile-pinned-selected", namedWindowSize, photoWindow(true, true)},
        {"main-profile-logos", namedWindowSize, logosWindow()},
        {"main-new-profile-menu", QSize(470, 214), newProfileMenu},
        {"main-profile-editor-named", QSize(352, 560), photoEditor},
        {"main-profile-editor-named-empty", QSize(352, 560), newNamedEditor},
    };
}

std::vector<SnapshotScreen> ProfileSnapshots::screens() {
    return {
        {"profile-marks", QSize(980, 176), profileMarksScreen},
        {"profile-presets-button", QSize(280, 64), presetsButtonScreen},
    };
}

} // namespace kestrune
