#pragma once

// The middle of a routine step card: the editor of the step's kind. Each edit becomes a whole
// replacement step handed to `onChange`; the editor then takes the step the draft gives back in
// place, so that the field being typed in keeps its focus and cursor.

#include "VeskRules/Routines/RoutineStep.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QVBoxLayout;

namespace kestrune {

class AppActionEditor;
class AppServices;
class EditorField;
class EditorValueRow;
class MainIconButton;
class MainModel;
class Subscription;

// A menu's entry titled with an outside name: "&" stays a character instead of a mnemonic.
QString menuEntryText(std::string_view name);

// Keeps a multi-line field as high as its lines (wrapped ones counted), at least `leastHeight`, up
// to `mostLines`, past which it scrolls; it fits again whenever its text or its width changes.
void growWithLines(QPlainTextEdit* field, int leastHeight, int mostLines);

// A round symbol that opens its menu below itself; its label is its tooltip and spoken name.
class DiscMenuButton final : public ControlButton {
    Q_OBJECT

public:
    DiscMenuButton(std::string symbolName, double size, QString label, QWidget* parent = nullptr);
    QMenu* menu() const { return menu_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbolName_;
    double size_;
    QMenu* menu_;
};

// A value moved up and down in steps by two buttons (or the arrow keys), shown as a sentence.
class RoutineStepper final : public QWidget {
    Q_OBJECT

public:
    // `onStep` receives -1 or +1.
    RoutineStepper(std::function<void(int)> onStep, QWidget* parent = nullptr);
    void display(const QString& label, bool canLower, bool canRaise);
    QLabel* label() const { return label_; }
    MainIconButton* lowerButton() const { return lower_; }
    MainIconButton* raiseButton() const { return raise_; }

private:
    std::function<void(int)> onStep_;
    QLabel* label_;
    MainIconButton* lower_;
    MainIconButton* raise_;
};

class RoutineStepFields : public QWidget {
    Q_OBJECT

public:
    using Change = std::function<void(const RoutineStep&)>;

    // The editor of the step's kind.
    static RoutineStepFields* make(const RoutineStep& step, AppServices& services, MainModel& model,
                                   Change onChange, QWidget* parent = nullptr);

    // Takes the step of the same kind as edited or given back, and whether the card has a problem.
    virtual void display(const RoutineStep& step, bool isInvalid) = 0;
    virtual RoutineStepKind kind() const = 0;

protected:
    RoutineStepFields(Change onChange, QWidget* parent);
    void change(const RoutineStep& step) const { onChange_(step); }

private:
    Change onChange_;
};

class AppStepFields final : public RoutineStepFields {
    Q_OBJECT

public:
    AppStepFields(AppServices& services, MainModel& model, Change onChange, QWidget* parent = nullptr);
    void display(const RoutineStep& step, bool isInvalid) override;
    RoutineStepKind kind() const override { return RoutineStepKind::openApp; }
    AppActionEditor* editor() const { return editor_; }

private:
    AppServices& services_;
    MainModel& model_;
    QVBoxLayout* layout_;
    AppActionEditor* editor_ = nullptr;
    std::optional<AppReference> shown_;
};

class AddressStepFields final : public RoutineStepFields {
    Q_OBJECT

public:
    AddressStepFields(MainModel& model, Change onChange, QWidget* parent = nullptr);
    ~AddressStepFields() override;
    void display(const RoutineStep& step, bool isInvalid) override;
    RoutineStepKind kind() const override { return RoutineStepKind::openURLs; }

    QPlainTextEdit* field() const { return field_; }
    EditorField* fieldSurface() const { return surface_; }
    QLabel* hint() const { return hint_; }
    EditorValueRow* browserRow() const { return browserRow_; }
    QMenu* browserMenu() const { return browserMenu_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillBrowserMenu();
    void showBrowser();

    MainModel& model_;
    RoutineStep::OpenURLs current_;
    QPlainTextEdit* field_;
    EditorField* surface_;
    QLabel* hint_;
    QVBoxLayout* layout_;
    EditorValueRow* browserRow_ = nullptr;
    QMenu* browserMenu_;
    std::unique_ptr<Subscription> appsWatch_;
};

class ShortcutStepFields final : public RoutineStepFields {
    Q_OBJECT

public:
    ShortcutStepFields(MainModel& model, Change onChange, QWidget* parent = nullptr);
    ~ShortcutStepFields() override;
    void display(const RoutineStep& step, bool isInvalid) override;
    RoutineStepKind kind() const override { return RoutineStepKind::runShortcut; }

    QLineEdit* field() const { return field_; }
    EditorField* fieldSurface() const { return surface_; }
    DiscMenuButton* listButton() const { return listButton_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillList();

    MainModel& model_;
    QLineEdit* field_;
    EditorField* surface_;
    DiscMenuButton* listButton_;
    std::unique_ptr<Subscription> listWatch_;
};

class TextStepFields final : public RoutineStepFields {
    Q_OBJECT

public:
    TextStepFields(Change onChange, QWidget* parent = nullptr);
    void display(const RoutineStep& step, bool isInvalid) override;
    RoutineStepKind kind() const override { return RoutineStepKind::typeText; }

    QPlainTextEdit* field() const { return field_; }
    EditorField* fieldSurface() const { return surface_; }
    // How many lines the field shows now, scrolling past the last.
    int shownLines() const;

private:
    QPlainTextEdit* field_;
    EditorField* surface_;
};

class WaitStepFields final : public RoutineStepFields {
    Q_OBJECT

public:
    WaitStepFields(Change onChange, QWidget* parent = nullptr);
    void display(const RoutineStep& step, bool isInvalid) override;
    RoutineStepKind kind() const override { return RoutineStepKind::wait; }
    RoutineStepper* stepper() const { return stepper_; }

private:
    double seconds_ = 0;
    RoutineStepper* stepper_;
};

class CommandStepFields final : public RoutineStepFields {
    Q_OBJECT

public:
    CommandStepFields(Change onChange, QWidget* parent = nullptr);
    void display(const RoutineStep& step, bool isInvalid) override;
    RoutineStepKind kind() const override { return RoutineStepKind::runCommand; }

    QPlainTextEdit* field() const { return field_; }
    EditorField* fieldSurface() const { return surface_; }
    RoutineStepper* timeoutStepper() const { return stepper_; }

private:
    RoutineStep::RunCommand current_;
    QPlainTextEdit* field_;
    EditorField* surface_;
    RoutineStepper* stepper_;
};

} // namespace kestrune
