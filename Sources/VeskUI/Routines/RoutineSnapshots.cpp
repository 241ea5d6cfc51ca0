/*
 * Builds the snapshot screens of the step cards from sample data. Each screen is a name, a size
 * and a closure; the preview store, model, draft and widgets come into being only when that
 * closure runs with a snapshot context. The result carries both the backdrop and the shared model,
 * so the objects the cards were given by reference stay alive as long as the view does.
 */
#include "VeskUI/Routines/RoutineSnapshots.hpp"

#include "Platform/UuidGenerator.hpp"
#include "VeskUI/Design/Surfaces.hpp"
#include "VeskUI/Main/MainModel.hpp"
#include "VeskUI/PreviewAppStore.hpp"
#include "VeskUI/Routines/RoutineDraft.hpp"
#include "VeskUI/Routines/RoutineStepCard.hpp"
#include "VeskUI/Routines/StepDragToken.hpp"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr QSize routineStepsScreenSize(580, 1000);
constexpr int routineStepsPadding = 24;
constexpr int routineStepsSpacing = 8;

// Members are destroyed in reverse order, so the model goes before the preview whose services it
// was built with; keep this order.
struct RoutineStepsScreenModel {
    PreviewAppStore preview;
    std::unique_ptr<MainModel> model;
};

std::vector<RoutineStep> filledSteps() {
    return {
        RoutineStep::OpenApp{SampleApps::slack()},
        RoutineStep::OpenURLs{{"calendar.example.com", "mail.example.com/inbox"}, SampleApps::safari()},
        RoutineStep::RunShortcut{"Foco no trabalho"},
        RoutineStep::TypeText{"Bom dia, equipe!"},
        RoutineStep::Wait{2.5},
        RoutineStep::RunCommand{"git -C ~/projeto pull --rebase", 120},
    };
}

// Goes through the enumeration's cases, so a newly added kind gets a blank card here by itself,
// whereas the filled list has to be extended by hand.
std::vector<RoutineStep> blankSteps() {
    std::vector<RoutineStep> steps;
    for (RoutineStepKind kind : allCases<RoutineStepKind>()) {
        steps.push_back(blankStep(kind));
    }
    return steps;
}

// The cards of a draft of the steps on the window's backdrop, as the editor lays them out; the card
// at `dragTarget` (when there is one) has a step dragged over it.
SnapshotScreen stepsScreen(std::string name, std::vector<RoutineStep> steps, std::optional<int> dragTarget) {
    return {
        std::move(name), routineStepsScreenSize, [=](SnapshotContext& context) {
            // Made in two stages: the model needs the services of the preview, so the preview is
            // first put in its final place on the heap and the model is filled in afterwards.
            auto screen = std::make_shared<RoutineStepsScreenModel>(RoutineStepsScreenModel{
                PreviewAppStore::make(sampleConfiguration(context.ids), context.mainLoop, context.ids), {}});
            // Questions the model asks are answered yes at once, so no dialog is needed while a
            // screen is drawn.
            screen->model = std::make_unique<MainModel>(
                *screen->preview.services,
                [](std::string, std::function<void(bool)> answer) { answer(true); });
            // Marked as not new, like a routine opened for editing. The steps were captured by
            // value, so the closure can run after the function has returned.
            const RoutineDraft draft(Routine{.id = context.ids.next(), .name = "Manhã", .steps = steps},
                                     false, context.ids);
            auto backdrop = std::make_unique<WindowBackdrop>();
            // The layout and the cards are children of the backdrop, which deletes them; the plain
            // pointers here own nothing.
            auto* column = new QVBoxLayout(backdrop.get());
            column->setContentsMargins(routineStepsPadding, routineStepsPadding, routineStepsPadding,
                                       routineStepsPadding);
            column->setSpacing(routineStepsSpacing);
            const auto last = static_cast<int>(draft.steps().size()) - 1;
            for (int index = 0; index <= last; ++index) {
                const RoutineDraft::Step& step = draft.steps()[static_cast<std::size_t>(index)];
                auto* card =
                    new RoutineStepCard(step, *screen->preview.store, *screen->model, {}, backdrop.get());
                // Numbers start at 1 and the arrows stop at the ends: of six cards, index 0 is
                // card 1 and cannot move up, index 5 is card 6 and cannot move down.
                card->display(index + 1, step, draft.problem(step.id), index > 0, index < last);
                column->addWidget(card);
                // An empty target equals no index, so a screen without one gets no drag.
                if (dragTarget == index) {
                    QMimeData token;
                    token.setData("application/json",
                                  QByteArray::fromStdString(StepDragToken{step.id}.encoded()));
                    // Sending delivers the event before returning, so the token and the event can
                    // live on the stack. The card thus shows its drag look through its ordinary
                    // event handling, with the step's own identity as the payload.
                    QDragEnterEvent enter(card->rect().center(), Qt::MoveAction, &token, Qt::LeftButton,
                                          Qt::NoModifier);
                    QCoreApplication::sendEvent(card, &enter);
                }
            }
            // The stretch takes up the height left over, keeping the cards at the top at their own
            // size.
            column->addStretch();
            return SnapshotView{screen, std::move(backdrop)};
        }};
}

} // namespace

std::vector<SnapshotScreen> RoutineSnapshots::stepScreens() {
    // Index 2 puts the drag over the third blank card; the filled screen has none.
    return {
        stepsScreen("routine-steps-filled", filledSteps(), std::nullopt),
        stepsScreen("routine-steps-blank", blankSteps(), 2),
    };
}

} // namespace kestrune
