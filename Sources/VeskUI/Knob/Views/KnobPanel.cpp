/*
 * Lays out the knob's panel in two columns: an identity with badge, origin and actions, and a page
 * that edits either the turn or the press. A panel is built for one page and keeps it; the page
 * switch writes the selected control to the profiles store and does not touch page_. Changes in
 * the store or the theme lead to refresh(), which makes the identity and the mode chip again from
 * current values and, on the press page, checks the problem notice. The page's editor is created
 * once, in the constructor.
 */
#include "VeskUI/Knob/Views/KnobPanel.hpp"

#include "VeskRules/Editing/FunctionOrigin.hpp"
#include "VeskRules/Knob/KnobModeCue.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Design/MotionScope.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"
#include "VeskUI/Design/Views/SegmentedControl.hpp"
#include "VeskUI/Keyboard/KeyPresentation.hpp"
#include "VeskUI/Keyboard/KeycapStyle.hpp"
#include "VeskUI/Keyboard/Views/ActionPicker.hpp"
#include "VeskUI/Keyboard/Views/FunctionOriginButtons.hpp"
#include "VeskUI/Keyboard/Views/KeyPanelPieces.hpp"
#include "VeskUI/Keyboard/Views/KnobFace.hpp"
#include "VeskUI/Knob/Views/KnobRotationEditor.hpp"
#include "VeskUI/Profiles/ProfilesStore.hpp"
#include "VeskUI/Services/FollowChanges.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr double knobBadgeUnit = 60;

// These words must equal the option ids given to the switch in the constructor. Its handler
// compares with "rotate" and takes any other value as the press page.
std::string_view knobPageValue(KnobPanel::Page page) {
    return page == KnobPanel::Page::rotate ? "rotate" : "press";
}

// Who sets what the page shows, as the identity column says it.
struct KnobPageOrigin {
    std::optional<FunctionOriginChip> chip;
    std::optional<std::string> liveOverrideName;
};

// Brings two kinds of origin into one shape, so that buildIdentity() can treat both pages alike.
// The press is looked up as a key and the turn as the knob's own function, both for the selected
// profile and the app in front.
KnobPageOrigin knobPageOrigin(const ProfilesStore& profiles, KnobPanel::Page page) {
    const Configuration& configuration = profiles.configuration().value();
    const Uuid profileID = profiles.selectedProfile().id;
    if (page == KnobPanel::Page::press) {
        const KeyFunctionOrigin origin = KeyFunctionOrigin::resolve(
            configuration, profileID, KeyControl::knobPress, profiles.frontmostApp().value());
        return {origin.chip, origin.liveOverrideName};
    }
    const KnobFunctionOrigin origin =
        KnobFunctionOrigin::resolve(configuration, profileID, profiles.frontmostApp().value());
    return {origin.chip, origin.liveOverrideName};
}

} // namespace

KnobPanel::KnobPanel(ProfilesStore& profiles, RoutinesStore& routines, MainModel& model, Page page,
                     KeyboardHosts hosts, QWidget* parent)
    : QWidget(parent)
    , profiles_(profiles)
    , routines_(routines)
    , model_(model)
    , page_(page)
    , hosts_(std::move(hosts)) {
    const PanelColumns frame = makePanelColumns(this);
    // Set before buildIdentity() and buildChip(), which place their widgets through these two
    // pointers.
    columns_ = frame.columns;
    pageColumn_ = frame.work;
    buildIdentity();
    QWidget* pageColumn = pageColumn_->parentWidget();
    pageColumn_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    buildChip();
    pageSwitch_ = new SegmentedControl(
        {{"rotate", qTranslated("Girar"), "arrow.triangle.2.circlepath"},
         {"press", qTranslated("Pressionar"), "hand.tap"}},
        std::string(knobPageValue(page_)), true, std::nullopt, SegmentedControl::Size::regular,
        [this](const std::string& value) { show(value == "rotate" ? Page::rotate : Page::press); },
        pageColumn);
    pageColumn_->addWidget(pageSwitch_, 0, Qt::AlignLeft);
    if (page_ == Page::rotate) {
        pageContent_ = new KnobRotationEditor(profiles_, pageColumn);
        pageColumn_->addWidget(pageContent_, 1);
    } else {
        pageContent_ = new ActionPicker(profiles_, routines_, model_, KeyControl::knobPress, pageColumn);
        pageColumn_->addWidget(pageContent_, 1);
        // Needs pageContent_ in the column already, because the notice finds its place from the
        // picker's index.
        buildProblem();
    }

    // Apart from a theme change, refresh() runs only for the sources listed here; one that it
    // newly comes to read must be added, or the panel goes on showing the old value.
    followChanges(
        subscriptions_, [this] { refresh(); }, profiles_.configuration(), profiles_.selectedProfileID(),
        profiles_.modeState(), profiles_.frontmostApp(), profiles_.functionOriginUndo);
    // The badge's tones are computed from the theme while the identity is built, so new colours
    // need a new identity.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, &KnobPanel::refresh);
}

void KnobPanel::show(Page page) {
    withMotion(MainMotion::swap, [&] {
        profiles_.selectedControl().set(page == Page::rotate ? ControlID::knobRotation()
                                                             : ControlID::key(KeyControl::knobPress));
    });
}

// pageContent_ is left alone, so the editor keeps its own state while the parts around it are made
// again.
void KnobPanel::refresh() {
    buildIdentity();
    buildChip();
    if (page_ == Page::press) {
        buildProblem();
    }
}

void KnobPanel::buildProblem() {
    const Configuration& configuration = profiles_.configuration().value();
    const KeyPresentation press(KeyControl::knobPress, profiles_.bindings(), profiles_.selectedProfile(),
                                configuration.routines);
    const std::optional<std::string> problem = model_.problem(press.action, configuration.routines);
    const std::optional<QString> text = problem ? std::optional(qText(*problem)) : std::nullopt;
    // refresh() also runs for changes that have nothing to do with the problem. Without this test
    // each of them would delete the notice and make the same one again.
    if (text == problemText_) {
        return;
    }
    problemText_ = text;
    // Deleting the notice also takes it out of the column. The pointer is cleared at once, because
    // when the problem is gone no new notice replaces it, and the next change would delete it a
    // second time.
    delete problem_;
    problem_ = nullptr;
    if (text) {
        // Above the picker.
        problem_ = new ProblemNotice(*text, pageContent_->parentWidget());
        // Inserting at the picker's own index pushes the picker down one place: with the picker at
        // 2, the notice takes 2 and the picker moves to 3.
        pageColumn_->insertWidget(pageColumn_->indexOf(pageContent_), problem_);
        problem_->show();
    }
}

void KnobPanel::buildIdentity() {
    const Configuration& configuration = profiles_.configuration().value();
    const Profile profile = profiles_.selectedProfile();
    // Resolved from the same configuration and profile that are read above, so the badge, the
    // subtitle and the buttons describe one state.
    const ResolvedBindings bindings = ProfileResolver::resolve(configuration, profile.id);
    const KnobPresentation knob(bindings, profile, profiles_.modeState().value());
    const KeyPresentation press(KeyControl::knobPress, bindings, profile, configuration.routines);
    const KnobPageOrigin origin = knobPageOrigin(profiles_, page_);

    const ResolvedTheme theme = Palette::theme();
    const KeyboardTones tones = theme.keyboardTones(true, false);
    auto* badge = new KnobFaceView(knobBadgeUnit);
    badge->setFace(knobFaceLook(knob, 0,
                                knob.pressColor ? std::optional(toneOf(*knob.pressColor)) : std::nullopt,
                                tones, theme),
                   tones);
    // The subtitle names the press action or the turn's function, depending on the page. The badge
    // of the origin and the note about the app in front are left out when the origin has no chip
    // or no override name.
    auto* identity = new PanelIdentity(
        {.title = qTranslated("Knob"),
         .subtitle = qText(page_ == Page::press ? press.actionTitle() : knob.functionTitle()),
         .origin = origin.chip ? std::optional(originBadge(*origin.chip)) : std::nullopt,
         .note = origin.liveOverrideName ? std::optional(qText(L10n::tr("No %@ esta tecla faz outra coisa",
                                                                        *origin.liveOverrideName)))
                                         : std::nullopt},
        badge, this);
    QHBoxLayout* actions = identity->actionRow();
    // Colour and reset belong to the press key, so the rotate page has neither. The origin buttons
    // stand on both pages, with the choices of the knob or of the key.
    if (page_ == Page::press) {
        placeKeyColorButton(hosts_, colorButton_, press, *actions);
    }
    originButtons_ = new FunctionOriginButtons(
        page_ == Page::rotate ? FunctionOriginChoices::forKnob(profiles_)
                              : FunctionOriginChoices::forKey(profiles_, KeyControl::knobPress),
        identity);
    actions->addWidget(originButtons_);
    if (page_ == Page::press) {
        actions->addWidget(makeKeyResetButton(profiles_, press, identity));
    }
    // The stretch keeps the close button at the far end, however many buttons come before it.
    actions->addStretch(1);
    actions->addWidget(makePanelCloseButton(profiles_, identity));

    // Comes last: identity_ is not touched before this call, so the new identity is complete when
    // it is handed over.
    showPanelIdentity(*columns_, identity_, identity);
}

void KnobPanel::buildChip() {
    // On the press page the chip says what the knob does for the app in front, whatever profile is
    // being edited; on the rotate page it follows the edited profile.
    const ResolvedBindings bindings = page_ == Page::press ? profiles_.liveBindings() : profiles_.bindings();
    // The mode state is read alike for both pages; only the bindings differ.
    showKnobModeChip(*pageColumn_, chip_, KnobModeCue::make(bindings, profiles_.modeState().value()));
}

} // namespace kestrune

#include "moc_KnobPanel.cpp"
