#pragma once

// The editor of one catalog entry's parameters, started from the action in force and handing
// every finished action to the host; an entry without parameters shows nothing.

#include "VeskUI/Actions/CatalogItem.hpp"

#include <QWidget>
#include <functional>

namespace kestrune {

class FilePanels;
class KeyEventTaps;
class MainModel;
class ProfilesStore;
class RoutinesStore;

// What the editors work with besides the action: the profiles they edit, the routines a key may
// run, the window's model, the file panels, and the key events a shortcut is recorded from.
struct ActionEditorContext {
    ProfilesStore& profiles;
    RoutinesStore& routines;
    MainModel& model;
    FilePanels& panels;
    KeyEventTaps& keyTaps;
};

class ActionEditor final : public QWidget {
    Q_OBJECT

public:
    ActionEditor(const CatalogItem& item, const Action& currentAction, KeyControl control,
                 ActionEditorContext context, std::function<void(const Action&)> apply,
                 QWidget* parent = nullptr);

    // The editor shown; none for an entry without parameters.
    QWidget* editor() const { return editor_; }

private:
    QWidget* makeEditor(CatalogPlainItem item, const Action& currentAction, KeyControl control,
                        const ActionEditorContext& context, std::function<void(const Action&)> apply);

    QWidget* editor_ = nullptr;
};

} // namespace kestrune
