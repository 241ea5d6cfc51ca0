#pragma once

// The sheet in which one routine is written: its emoji and name, whether it keeps going past a failed
// step, and its steps. It works on a draft of its own, so nothing reaches the configuration until it
// is saved. From it the draft is test-run as it stands, the run stopped and its report read, and a
// routine saved before is removed. It follows the one run, so a run started from the key or the tray
// shows here too.
//
// Saving, removing, discarding and closing without changes end in `onClose`, where the opener closes
// the sheet. "Cancelar", Escape and the window's close button all close as "Cancelar" does: at once
// when nothing would change, else after asking.

#include "Platform/Values/Observable.hpp"
#include "VeskRules/Routines/Routine.hpp"
#include "VeskUI/Design/Views/WindowSheet.hpp"
#include "VeskUI/Routines/RoutineDraft.hpp"
#include "VeskUI/Routines/RoutineEditorState.hpp"

#include <QPointer>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace kestrune {

class Callout;
class DiscMenuButton;
class EditorField;
class InfoButton;
class MainIconButton;
class MainModel;
class NeonSwitch;
class RoutinesStore;
class RoutineReportView;
class RoutineStepCard;
class WindowConfirmation;

class RoutineEditorSheet final : public WindowSheet {
    Q_OBJECT

public:
    static constexpr QSize sheetSize{580, 660};

    struct Callbacks {
        std::function<void()> onClose;
        // The routine as stored, before `onClose`.
        std::function<void(const Routine&)> onSaved;
    };

    // `saved` is the routine the configuration holds under the draft's identifier, none for a new
    // one. The store and the model outlive the sheet.
    RoutineEditorSheet(RoutinesStore& store, MainModel& model, std::optional<Routine> saved,
                       RoutineDraft draft, Callbacks callbacks, QWidget* parent = nullptr);
    ~RoutineEditorSheet() override;

    const RoutineDraft& draft() const { return draft_; }
    const RoutineEditorState& state() const { return state_; }

    // "Salvar a rotina": stores the draft's routine; a routine the configuration has no room for
    // keeps the sheet open and says so.
    void save();
    // "Cancelar".
    void cancel();
    // "Testar a rotina": runs the draft as it stands, after asking when it runs commands.
    void test();
    void stop();
    // "Remover esta rotina", after asking.
    void remove();
    // Escape.
    void reject() override;

    QLineEdit* emojiField() const { return emojiField_; }
    QLineEdit* nameField() const { return nameField_; }
    EditorField* nameSurface() const { return nameSurface_; }
    NeonSwitch* keepGoingSwitch() const { return keepGoing_; }
    InfoButton* policyInfo() const { return policyInfo_; }
    // Shown while there are no steps.
    QLabel* noStepsLine() const { return noSteps_; }
    // In the draft's order.
    std::vector<RoutineStepCard*> cards() const;
    DiscMenuButton* addStepButton() const { return addStep_; }
    // Shown while a step runs a command.
    Callout* commandWarning() const { return commandWarning_; }
    // None while no report of this routine is shown.
    RoutineReportView* report() const { return reportView_; }
    MainIconButton* deleteButton() const { return delete_; }
    MainIconButton* testButton() const { return test_; }
    MainIconButton* stopButton() const { return stop_; }
    MainIconButton* cancelButton() const { return cancel_; }
    MainIconButton* saveButton() const { return save_; }
    // The question asked now, if any.
    WindowConfirmation* confirmation() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makePolicyRow();
    QWidget* makeSteps();
    QWidget* makeFooter();
    void setDraft(RoutineDraft draft);
    void refresh();
    void showCards();
    // Gives the focus to the first control of the step added last.
    void focusNewStep();
    void showReport();
    void run();
    void ask(std::string_view title, std::string_view message, std::string_view confirm,
             std::string_view cancel, bool isDestructive, std::function<void()> onConfirm);

    RoutinesStore& store_;
    MainModel& model_;
    std::optional<Routine> saved_;
    RoutineDraft draft_;
    Callbacks callbacks_;
    RoutineEditorState state_;

    QLineEdit* emojiField_ = nullptr;
    QLineEdit* nameField_ = nullptr;
    EditorField* nameSurface_ = nullptr;
    NeonSwitch* keepGoing_ = nullptr;
    InfoButton* policyInfo_ = nullptr;
    QVBoxLayout* stepsColumn_ = nullptr;
    QLabel* noSteps_ = nullptr;
    // By step identity, so that a card keeps its fields (and the one being typed in) across edits.
    std::map<Uuid, RoutineStepCard*> cards_;
    DiscMenuButton* addStep_ = nullptr;
    Callout* commandWarning_ = nullptr;
    QScrollArea* reportArea_ = nullptr;
    RoutineReportView* reportView_ = nullptr;
    // What the report shows now: the report and the steps its lines were worded from.
    std::optional<std::pair<RoutineReport, std::vector<RoutineStep>>> shownReport_;
    MainIconButton* delete_ = nullptr;
    MainIconButton* test_ = nullptr;
    MainIconButton* stop_ = nullptr;
    MainIconButton* cancel_ = nullptr;
    MainIconButton* save_ = nullptr;
    QPointer<WindowConfirmation> confirmation_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
