/*
 * Builds the widgets for the profile design screens and lists them with their names and sizes.
 * Each builder returns a backdrop that owns its child widgets, together with whatever state they
 * need kept alive. The mark and button screens need none; the editor screens carry a fixture with
 * a store and a main model. Editor builders first make a configuration, put it in a preview store,
 * then copy the profile to show out of that store.
 */
#include "VeskUI/Profiles/ProfileSnapshots.hpp"

#include "Platform/UuidGenerator.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Surfaces.hpp"
#include "VeskUI/Design/ThemeCenter.hpp"
#include "VeskUI/Main/MainModel.hpp"
#include "VeskUI/PreviewAppStore.hpp"
#include "VeskUI/Profiles/ProfileEditor.hpp"
#include "VeskUI/Profiles/ProfileMarkView.hpp"
#include "VeskUI/Profiles/ProfilePresetsButton.hpp"

#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr int profileSnapshotPadding = 16;
constexpr int profileSnapshotSpacing = 14;

// The order here is the column order on the marks screen: five fixed marks, then one for each
// service.
std::vector<ProfileMark> everyProfileMark() {
    std::vector<ProfileMark> marks{
        ProfileMark::allApps(),
        ProfileMark::tag(),
        ProfileMark::emoji("🎨"),
        ProfileMark::application("org.example.Editor", "Editor de texto", std::nullopt),
        ProfileMark::application("com.figma.Desktop", "Figma", PresetService::figma),
    };
    // A service added to the enumeration appears here by itself and widens the grid by a column.
    for (const PresetService service : allCases<PresetService>()) {
        marks.push_back(ProfileMark::service(service));
    }
    return marks;
}

SnapshotView profileMarksScreen(SnapshotContext&) {
    auto backdrop = std::make_unique<WindowBackdrop>();
    // Built on the backdrop, the layout is owned by it, as are the widgets created with it as
    // parent.
    auto* grid = new QGridLayout(backdrop.get());
    grid->setContentsMargins(profileSnapshotPadding, profileSnapshotPadding, profileSnapshotPadding,
                             profileSnapshotPadding);
    grid->setSpacing(profileSnapshotSpacing);
    const std::vector<ProfileMark> marks = everyProfileMark();
    struct MarkRow {
        bool isSelected;
        double size;
    };
    // Going by mark sizes alone, the rows need 22 + 22 + 44, two gaps of 14 and two margins of 16,
    // which is 148 of the screen's 176 points in height. A column is as wide as its 44-point mark,
    // so 16 columns take 946 of the 980 points in width and a 17th would need 1004.
    constexpr MarkRow markRows[] = {{false, 22}, {true, 22}, {false, 44}};
    for (int row = 0; row < static_cast<int>(std::size(markRows)); ++row) {
        for (int column = 0; column < static_cast<int>(marks.size()); ++column) {
            grid->addWidget(new ProfileMarkView(marks[column], std::nullopt, markRows[row].isSelected,
                                                markRows[row].size, backdrop.get()),
                            row, column, Qt::AlignCenter);
        }
    }
    // The first member is the state to keep alive; the marks are built from values and need none.
    return {nullptr, std::move(backdrop)};
}

SnapshotView presetsButtonScreen(SnapshotContext&) {
    auto backdrop = std::make_unique<WindowBackdrop>();
    auto* row = new QHBoxLayout(backdrop.get());
    row->setContentsMargins(profileSnapshotPadding, 0, profileSnapshotPadding, 0);
    row->setSpacing(profileSnapshotSpacing);
    // This stretch and the one after the buttons share the spare width, which keeps the pair
    // centred.
    row->addStretch();
    auto* resting = new ProfilePresetsButton([] {}, backdrop.get());
    auto* hovered = new ProfilePresetsButton([] {}, backdrop.get());
    row->addWidget(resting);
    row->addWidget(hovered);
    row->addStretch();
    // No real pointer is present, so the hover is made by hand. sendEvent delivers at once and
    // does not take ownership, which is why an event on the stack will do; a posted one would have
    // to be on the heap.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(hovered, &enter);
    return {nullptr, std::move(backdrop)};
}

// A store of its own, and the main model the editor picks apps from.
struct ProfileEditorFixture {
    explicit ProfileEditorFixture(PreviewAppStore made)
        : preview(std::move(made)) {}

    // Must stay declared before the model: members are initialised in this order, and the model's
    // initialiser reads the store's services. It is also destroyed after the model.
    PreviewAppStore preview;
    // The callback answers yes at once, so nothing waits for a person while a screen is built.
    MainModel model{preview.store->services(),
                    [](std::string, std::function<void(bool)> answer) { answer(true); }};
};

// The editor padded on the editor's own background, as the popover shows it.
SnapshotView profileEditorView(std::shared_ptr<ProfileEditorFixture> fixture, const Profile& profile,
                               bool isConfirmingRemoval) {
    auto backdrop = std::make_unique<WindowBackdrop>();
    auto* layout = new QVBoxLayout(backdrop.get());
    layout->setContentsMargins(profileSnapshotPadding, profileSnapshotPadding, profileSnapshotPadding,
                               profileSnapshotPadding);
    auto* editor = new ProfileEditor(
        *fixture->preview.store, fixture->model, [] {}, profile, backdrop.get());
    // Set before the view is handed over, so the removal question is already part of the editor
    // when it is drawn.
    editor->setConfirmingRemoval(isConfirmingRemoval);
    layout->addWidget(editor, 0, Qt::AlignTop | Qt::AlignLeft);
    layout->addStretch();
    // The fixture goes along with the widget because the editor was built on its store and model;
    // dropping it here would destroy both while the editor still exists.
    return {std::move(fixture), std::move(backdrop)};
}

SnapshotScreen::Builder designAppEditor(bool isConfirmingRemoval) {
    // The flag is captured by value because the builder runs after this function has returned.
    return [isConfirmingRemoval](SnapshotContext& context) {
        auto fixture = std::make_shared<ProfileEditorFixture>(
            (PreviewAppStore::make(sampleConfiguration(context.ids), context.mainLoop, context.ids)));
        const Configuration& configuration = fixture->preview.store->configuration.value();
        const Profile* designApp = configuration.profile(std::optional(SampleApps::figma().bundleID));
        // Falls back to the global profile when the sample has none for the app, so the pointer is
        // never followed when null.
        const Profile profile = designApp ? *designApp : configuration.globalProfile();
        return profileEditorView(std::move(fixture), profile, isConfirmingRemoval);
    };
}

// The sample with "Edição de fotos", filled in, and "Trabalho", empty; the first one pinned on
// request. Returns the configuration and the photo profile's identifier.
std::pair<Configuration, Uuid> photoConfiguration(UuidGenerator& ids, bool pinned) {
    // Each editing function returns a new configuration instead of changing the one given, so
    // every step has to assign its result. The identifier from this first step names the photo
    // profile in all the later ones.
    AddedProfile photos = addingNamedProfile(sampleConfiguration(ids), "Edição de fotos", ids);
    Configuration configuration =
        addingApp(photos.configuration, {"com.apple.Photos", "Fotos"}, photos.profileID);
    configuration = addingApp(configuration, {"com.apple.Preview", "Pré-visualização"}, photos.profileID);
    // Name and emoji are set together, so the name is given again to go with the new emoji.
    configuration = settingProfileIdentity(configuration, "Edição de fotos", "📸", photos.profileID);
    configuration = settingProfileTitle(configuration, "Meu estúdio de fotos", photos.profileID);
    // This accent is none of the six accentSwatches, so isSelected is false for every swatch and
    // only the colour well shows it.
    configuration = settingProfileStyle(
        configuration, ProfileStyle{RGBColor(0xEF4F6B), ProfileTypeDesign::rounded}, photos.profileID);
    configuration =
        settingAction(configuration, Action::builtin(BuiltinAction::undo), KeyControl::f5, photos.profileID);
    configuration =
        settingAction(configuration, Action::builtin(BuiltinAction::redo), KeyControl::f6, photos.profileID);
    configuration = settingAction(configuration, Action::openApp({"com.apple.Photos", "Fotos"}),
                                  KeyControl::f1, photos.profileID);
    configuration = settingKnobRotation(
        configuration,
        KnobRotation::fixed(KnobMode{.id = ids.next(), .function = KnobFunction::of(KnobFunctionKind::zoom)}),
        photos.profileID);
    // Only the configuration is taken from this result; the identifier returned below is still the
    // photo profile's.
    configuration = addingNamedProfile(configuration, "Trabalho", ids).configuration;
    if (pinned) {
        configuration = settingPinnedProfile(configuration, photos.profileID);
    }
    return {std::move(configuration), photos.profileID};
}

SnapshotView photoEditor(SnapshotContext& context) {
    auto [configuration, photos] = photoConfiguration(context.ids, false);
    auto fixture = std::make_shared<ProfileEditorFixture>(
        (PreviewAppStore::make(std::move(configuration), context.mainLoop, context.ids)));
    AppStore& store = *fixture->preview.store;
    // The selection has to come first, because selectedProfile() on the next line reads it.
    store.selectedProfileID.set(photos);
    const Profile profile = store.selectedProfile();
    // The popover carries the profile's accent, as the main window shows it.
    context.theme.setProfileAccent(profile.style ? profile.style->accent : std::nullopt);
    // The profile is a copy, so moving the fixture into the view does not affect it.
    return profileEditorView(std::move(fixture), profile, false);
}

SnapshotView newNamedEditor(SnapshotContext& context) {
    auto fixture = std::make_shared<ProfileEditorFixture>(
        (PreviewAppStore::make(Configuration::factory(context.ids), context.mainLoop, context.ids)));
    AppStore& store = *fixture->preview.store;
    const Uuid added = store.addNamedProfile(L10n::tr("Novo perfil"));
    // Looked up after the addition, in the configuration that now holds the new profile; if it is
    // not found, the selected profile is shown instead.
    const Profile* profile = store.configuration.value().profile(added);
    return profileEditorView(std::move(fixture), profile ? *profile : store.selectedProfile(), false);
}

} // namespace

// Both screens share one builder and one size, so the removal question is the only difference
// between them.
std::vector<SnapshotScreen> ProfileSnapshots::editorScreens() {
    return {
        {"main-profile-editor", QSize(352, 430), designAppEditor(false)},
        {"main-profile-editor-remove", QSize(352, 430), designAppEditor(true)},
    };
}

std::vector<SnapshotScreen> NamedProfileSnapshots::screens() {
    return {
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
