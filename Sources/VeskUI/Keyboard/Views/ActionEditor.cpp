/*
 * Shows the editor that fits a catalogue item, filled from the key's current action. The
 * constructor asks makeEditor for one widget and lays it out; items with nothing to set yield null
 * and the panel stays empty. Most editors hand their result to the apply callback, while a picked
 * path is written straight to ProfilesStore. The address and text editors also keep unapplied
 * input in the model's editorDrafts, so it outlives the widget.
 */
#include "VeskUI/Keyboard/Views/ActionEditor.hpp"

#include "VeskRules/Resolution/ResolvedBindings.hpp"
#include "VeskUI/Actions/ActionEditorSeed.hpp"
#include "VeskUI/Actions/EditorDrafts.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Actions/Views/HoldKnobFunctionEditor.hpp"
#include "VeskUI/Actions/Views/ShortcutsActionEditor.hpp"
#include "VeskUI/Actions/Views/TextEditors.hpp"
#include "VeskUI/Actions/Views/ValueEditors.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/ShortcutRecorderField.hpp"
#include "VeskUI/Profiles/ProfilesStore.hpp"
#include "VeskUI/Routines/Views/RoutineActionEditor.hpp"
#include "VeskUI/Services/AppServices.hpp"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <memory>

namespace kestrune {

ActionEditor::ActionEditor(const CatalogItem& item, const Action& currentAction, KeyControl control,
                           ActionEditorContext context, std::function<void(const Action&)> apply,
                           QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Only plain catalogue items have an editor here; for another kind apply is simply dropped.
    if (const auto* plain = item.as<CatalogPlainItem>()) {
        editor_ = makeEditor(*plain, currentAction, control, context, std::move(apply));
    }
    if (editor_ != nullptr) {
        layout->addWidget(editor_);
    }
}

// Each editor is created with this widget as its Qt parent, which owns and deletes it. The
// callbacks hold their own copies of apply, but they refer to the stores in the context, so those
// must outlive the editor.
QWidget* ActionEditor::makeEditor(CatalogPlainItem item, const Action& currentAction, KeyControl control,
                                  const ActionEditorContext& context,
                                  std::function<void(const Action&)> apply) {
    using enum CatalogPlainItem;
    switch (item) {
    case shortcut:
        // Every completed recording is applied at once.
        return new ShortcutRecorderField(
            ActionEditorSeed::combo(currentAction), qTranslated("Clique para gravar"),
            [apply](KeyCombo combo) { apply(Action::shortcut(std::move(combo))); }, context.keyTaps, this);
    case openApp:
        return new AppActionEditor(
            ActionEditorSeed::app(currentAction), context.profiles.services(), context.model,
            [apply](const AppReference& app) { apply(Action::openApp(app)); }, this);
    case openPath: {
        // The panel's answer belongs to the profile and key it was opened for, even when another
        // profile is selected by the time it closes; a profile removed meanwhile takes nothing.
        ProfilesStore& profiles = context.profiles;
        // Runs when a pick starts and reads the selected profile at that moment; the PathPick it
        // returns carries that identifier until the answer arrives. It bypasses apply because
        // setAction takes the profile explicitly.
        auto beginPick = [&profiles, control] {
            const Uuid profileID = profiles.selectedProfile().id;
            return PathActionEditor::PathPick([&profiles, control, profileID](const std::string& path) {
                profiles.setAction(Action::openPath(path), control, profileID);
            });
        };
        return new PathActionEditor(ActionEditorSeed::path(currentAction), profiles.services(),
                                    context.panels, std::move(beginPick), this);
    }
    case openURL:
    case openURLWithSelection: {
        // Both address items share one editor. The item is part of the draft's place, so a plain
        // address and a selection template never share a draft for the same key.
        const bool requiresSelection = item == openURLWithSelection;
        // The value last applied, shared by both callbacks: applying replaces it and later edits
        // are compared with the new one. Separate copies would leave the edit handler with the
        // value from when the editor opened.
        auto inForce = std::make_shared<std::string>(requiresSelection
                                                         ? ActionEditorSeed::selectionTemplate(currentAction)
                                                         : ActionEditorSeed::address(currentAction));
        const EditorDrafts::Place place{context.profiles.selectedProfile().id, control, item};
        EditorDrafts& drafts = context.model.editorDrafts;
        auto* editor = new URLActionEditor(
            [apply, &drafts, place, inForce](const std::string& address) {
                *inForce = address;
                // The draft is settled before apply runs, so anything that apply sets off already
                // finds the new value in force and no stale draft.
                drafts.applied(place);
                apply(Action::openURL(address));
            },
            requiresSelection, drafts.opening(place, *inForce), this);
        // textEdited fires for the user's typing and not for setText, so filling the field from
        // code records no draft.
        connect(editor->field(), &QLineEdit::textEdited, editor,
                [&drafts, place, inForce](const QString& text) {
                    drafts.edit(place, text.toStdString(), *inForce);
                });
        return editor;
    }
    case runShortcut:
        return new ShortcutsActionEditor(
            ActionEditorSeed::shortcutName(currentAction), context.model,
            [apply](const std::string& name) { apply(Action::runShortcut(name)); }, this);
    case typeText: {
        // What was typed and not applied waits for the key's panel to open again.
        auto inForce = std::make_shared<std::string>(ActionEditorSeed::text(currentAction));
        // The place is fixed when the editor is built, so later typing still belongs to the
        // profile that was selected then.
        const EditorDrafts::Place place{context.profiles.selectedProfile().id, control, item};
        EditorDrafts& drafts = context.model.editorDrafts;
        auto* editor = new TextActionEditor(
            [apply, &drafts, place, inForce](const std::string& text) {
                *inForce = text;
                drafts.applied(place);
                apply(Action::typeText(text));
            },
            drafts.opening(place, *inForce), this);
        QPlainTextEdit* field = editor->field();
        // Unlike textEdited, textChanged also fires for changes made by code and carries no text,
        // so the handler reads the field. Connecting after construction keeps the opening text
        // from being recorded as an edit. With the editor as context, the connection ends with it.
        connect(field, &QPlainTextEdit::textChanged, editor, [&drafts, place, inForce, field] {
            drafts.edit(place, field->toPlainText().toStdString(), *inForce);
        });
        return editor;
    }
    case holdKnobFunction:
        return new HoldKnobFunctionEditor(
            ActionEditorSeed::holdFunction(currentAction),
            [apply](const KnobFunction& function) {
                apply(Action::whileHeld(HoldEffect::knobFunction(function)));
            },
            this);
    case runRoutine: {
        // The chooser's marks follow the key's action as it changes under it.
        ProfilesStore& profiles = context.profiles;
        // The routine is read again from the current bindings at each call, whereas the profile
        // identifier is taken once, here.
        return new RoutineActionEditor(
            [&profiles, control] { return ActionEditorSeed::routine(profiles.bindings().action(control)); },
            profiles.selectedProfileID(), context.routines, context.model, std::move(apply), this);
    }
    // Choosing one of these is the whole setting, so there is nothing to edit.
    case original:
    case disabled:
    case knobNextMode:
    case showKeyGuide:
    case nextLightEffect:
    case dictateHold:
    case dictateToggle:
        return nullptr;
    }
    // Reached only by a value outside the enumeration. With no default label in the switch,
    // compilers can warn when a new item is left unhandled.
    return nullptr;
}

} // namespace kestrune

#include "moc_ActionEditor.cpp"
