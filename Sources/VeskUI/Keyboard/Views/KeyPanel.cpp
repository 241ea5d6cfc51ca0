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
#include "VeskUI/Services/FollowChanges.hpp"
#include "VeskUI/Store/AppStore.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kestrune {

KeyPanel::KeyPanel(AppStore& store, MainModel& model, KeyControl key, KeyboardHosts hosts, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , model_(model)
    , key_(key)
    , hosts_(std::move(hosts)) {
    const PanelColumns frame = makePanelColumns(this);
    columns_ = frame.columns;
    work_ = frame.work;
    buildIdentity();
    picker_ = new ActionPicker(store_.profiles(), store_.routines(), model_, key_, work_->parentWidget());
    work_->addWidget(picker_, 1);
    buildProblem();
    buildChip();

    followChanges(
        subscriptions_, [this] { refresh(); }, store_.configuration, store_.selectedProfileID,
        store_.modeState, store_.frontmostApp, store_.profiles().functionOriginUndo,
        // Whether the action can run changes as the apps, Shortcuts and files are looked at.
        model_.hasLoadedApps, model_.shortcuts);
    subscriptions_.push_back(model_.pathAnswersChanged().subscribe([this] { buildProblem(); }));
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, &KeyPanel::buildIdentity);
}

void KeyPanel::refresh() {
    buildIdentity();
    buildChip();
    buildProblem();
}

void KeyPanel::buildIdentity() {
    const Configuration& configuration = store_.configuration.value();
    const Profile profile = store_.selectedProfile();
    const KeyPresentation presentation(key_, store_.bindings(), profile, configuration.routines);
    const KeyFunctionOrigin origin =
        KeyFunctionOrigin::resolve(configuration, profile.id, key_, store_.frontmostApp.value());

    auto* identity = new PanelIdentity(
        {.title = qText(presentation.name()),
         .subtitle = qText(presentation.actionTitle()),
         .origin = origin.chip ? std::optional(originBadge(*origin.chip)) : std::nullopt,
         .note = origin.liveOverrideName ? std::optional(qText(L10n::tr("No %@ esta tecla faz outra coisa",
                                                                        *origin.liveOverrideName)))
                                         : std::nullopt},
        new KeycapBadge(qText(label(key_)), presentation.color), this);
    QHBoxLayout* actions = identity->actionRow();
    placeKeyColorButton(hosts_, colorButton_, store_, presentation, *actions);
    originButtons_ =
        new FunctionOriginButtons(FunctionOriginChoices::forKey(store_.profiles(), key_), identity);
    actions->addWidget(originButtons_);
    reset_ = makeKeyResetButton(store_.profiles(), presentation, identity);
    actions->addWidget(reset_);
    actions->addStretch(1);
    actions->addWidget(makePanelCloseButton(store_.profiles(), identity));

    showPanelIdentity(*columns_, identity_, identity);
}

void KeyPanel::buildChip() {
    // The mode the knob is in for the app in front, whatever profile is being edited.
    showKnobModeChip(*work_, chip_, KnobModeCue::make(store_.liveBindings(), store_.modeState.value()));
}

void KeyPanel::buildProblem() {
    const Configuration& configuration = store_.configuration.value();
    const std::optional<std::string> problem =
        model_.problem(store_.bindings().action(key_), std::span<const Routine>(configuration.routines));
    const QString text = problem ? qText(*problem) : QString();
    if (problem_ != nullptr && problem_->text() == text) {
        return;
    }
    if (problem_ != nullptr) {
        delete problem_;
        problem_ = nullptr;
    }
    if (problem) {
        problem_ = new ProblemNotice(text, work_->parentWidget());
        work_->insertWidget(work_->indexOf(picker_), problem_);
        revealWithMotion(problem_);
    }
}

} // namespace kestrune
