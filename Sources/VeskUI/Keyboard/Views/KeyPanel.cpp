/*
 * Assembles the panel of one key and keeps it current with the stores. The identity column is
 * rebuilt whole on a refresh, while the chip and the warning are replaced only when what they say
 * has changed. The action picker is made once and stays, and the warning is placed relative to it,
 * so it must exist before buildProblem runs. In the work column the chip comes first, then the
 * warning, then the picker.
 */
#include "VeskUI/Keyboard/Views/KeyPanel.hpp"

#include "VeskRules/Editing/FunctionOrigin.hpp"
#include "VeskRules/Knob/KnobModeCue.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"
#include "VeskUI/Keyboard/KeyPresentation.hpp"
#include "VeskUI/Keyboard/Views/ActionPicker.hpp"
#include "VeskUI/Keyboard/Views/FunctionOriginButtons.hpp"
#include "VeskUI/Keyboard/Views/KeyPanelPieces.hpp"
#include "VeskUI/Profiles/ProfilesStore.hpp"
#include "VeskUI/Services/FollowChanges.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kestrune {

KeyPanel::KeyPanel(ProfilesStore& profiles, RoutinesStore& routines, MainModel& model, KeyControl key,
                   KeyboardHosts hosts, QWidget* parent)
    : QWidget(parent)
    , profiles_(profiles)
    , routines_(routines)
    , model_(model)
    , key_(key)
    , hosts_(std::move(hosts)) {
    const PanelColumns frame = makePanelColumns(this);
    columns_ = frame.columns;
    work_ = frame.work;
    buildIdentity();
    picker_ = new ActionPicker(profiles_, routines_, model_, key_, work_->parentWidget());
    work_->addWidget(picker_, 1);
    buildProblem();
    buildChip();

    followChanges(
        subscriptions_, [this] { refresh(); }, profiles_.configuration(), profiles_.selectedProfileID(),
        profiles_.modeState(), profiles_.frontmostApp(), profiles_.functionOriginUndo,
        // Whether the action can run changes as the apps, Shortcuts and files are looked at.
        model_.hasLoadedApps, model_.shortcuts);
    // New path answers bear only on whether the action can run, so the identity and the chip are
    // left alone.
    subscriptions_.push_back(model_.pathAnswersChanged().subscribe([this] { buildProblem(); }));
    // The chip and the warning repaint themselves on a theme change; the identity column is built
    // anew instead.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, &KeyPanel::buildIdentity);
}

void KeyPanel::refresh() {
    buildIdentity();
    buildChip();
    buildProblem();
}

// Replaces the identity column together with its origin, reset and close buttons, so pointers to
// those from before a refresh must not be kept. Their flags and enabled state are read here once,
// and this rebuild is what brings them up to date.
void KeyPanel::buildIdentity() {
    const Configuration& configuration = profiles_.configuration().value();
    const Profile profile = profiles_.selectedProfile();
    const KeyPresentation presentation(key_, profiles_.bindings(), profile, configuration.routines);
    const KeyFunctionOrigin origin =
        KeyFunctionOrigin::resolve(configuration, profile.id, key_, profiles_.frontmostApp().value());

    auto* identity = new PanelIdentity(
        {.title = qText(presentation.name()),
         .subtitle = qText(presentation.actionTitle()),
         .origin = origin.chip ? std::optional(originBadge(*origin.chip)) : std::nullopt,
         .note = origin.liveOverrideName ? std::optional(qText(L10n::tr("No %@ esta tecla faz outra coisa",
                                                                        *origin.liveOverrideName)))
                                         : std::nullopt},
        new KeycapBadge(qText(label(key_)), presentation.color), this);
    QHBoxLayout* actions = identity->actionRow();
    // The colour button is carried over from the old column instead of being made again, so this
    // has to happen before showPanelIdentity puts the new column in place of the old.
    placeKeyColorButton(hosts_, colorButton_, presentation, *actions);
    originButtons_ = new FunctionOriginButtons(FunctionOriginChoices::forKey(profiles_, key_), identity);
    actions->addWidget(originButtons_);
    reset_ = makeKeyResetButton(profiles_, presentation, identity);
    actions->addWidget(reset_);
    // The stretch pushes the close button to the far end of the row.
    actions->addStretch(1);
    actions->addWidget(makePanelCloseButton(profiles_, identity));

    showPanelIdentity(*columns_, identity_, identity);
}

void KeyPanel::buildChip() {
    // The mode the knob is in for the app in front, whatever profile is being edited.
    showKnobModeChip(*work_, chip_,
                     KnobModeCue::make(profiles_.liveBindings(), profiles_.modeState().value()));
}

void KeyPanel::buildProblem() {
    const Configuration& configuration = profiles_.configuration().value();
    const std::optional<std::string> problem =
        model_.problem(profiles_.bindings().action(key_), std::span<const Routine>(configuration.routines));
    const QString text = problem ? qText(*problem) : QString();
    // An unchanged sentence keeps its notice, so a refresh for some other reason does not play the
    // reveal again. When the problem is gone the text is empty, differs from the one shown, and
    // the notice is deleted.
    if (problem_ != nullptr && problem_->text() == text) {
        return;
    }
    if (problem_ != nullptr) {
        delete problem_;
        problem_ = nullptr;
    }
    if (problem) {
        problem_ = new ProblemNotice(text, work_->parentWidget());
        // With the chip at 0 and the picker at 1, the notice goes in at 1 and the picker moves to
        // 2. In the constructor the chip does not exist yet, but it is later inserted at 0 and
        // still ends up on top.
        work_->insertWidget(work_->indexOf(picker_), problem_);
        revealWithMotion(problem_);
    }
}

} // namespace kestrune

#include "moc_KeyPanel.cpp"
