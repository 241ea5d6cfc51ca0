/*
 * Lays out the card for scheduled colour schemes and connects it to the key lights store. User
 * actions go to the store, and its observers bring the results back: a configuration change
 * refreshes the whole card, a forced scheme only the rows, a follow state only the status line.
 * The card also owns two separate dialogs, the scheme editor and the question before deletion,
 * with at most one of each in use. Both work with scheme IDs, since the rows are discarded and
 * rebuilt on each change.
 */
#include "VeskUI/KeySchemes/Views/KeyLightSchemesCard.hpp"

#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Hairline.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/Overlays.hpp"
#include "VeskUI/KeySchemes/Views/KeyLightRuleOrderStrip.hpp"
#include "VeskUI/KeySchemes/Views/KeyLightSchemeEditorSheet.hpp"
#include "VeskUI/KeySchemes/Views/KeyLightSchemeRow.hpp"
#include "VeskUI/KeySchemes/Views/ScheduleRulesPanel.hpp"
#include "VeskUI/KeySchemes/Views/SchemeListRows.hpp"
#include "VeskUI/Lights/KeyLightsStore.hpp"
#include "VeskUI/Lights/Views/LightsFollowStatusLine.hpp"
#include "VeskUI/Lights/Views/LightsInfoViews.hpp"
#include "VeskUI/Lights/Views/LightsWearToggle.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr int schemesCardSpacing = 12, schemesHeaderSpacing = 8, schemesColumnsSpacing = 16;
constexpr int schemesPanelWidth = 296, schemesPanelSpacing = 8;
constexpr double schemesAddButtonSize = 28;

} // namespace

// The order matters: the header and the panels create the widgets that the refresh methods use
// without a null check, so the observers and the first refresh() come last.
KeyLightSchemesCard::KeyLightSchemesCard(KeyLightsStore& keyLights, QWidget* parent)
    : QWidget(parent)
    , keyLights_(keyLights)
    , column_(new QVBoxLayout(this)) {
    setAccessibleName(qTranslated("Esquemas de cores"));
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(schemesCardSpacing);
    column_->addWidget(makeHeader());
    ruleOrder_ = new KeyLightRuleOrderStrip(keyLights_, this);
    column_->addWidget(ruleOrder_);
    followSlot_ = new QVBoxLayout;
    followSlot_->setContentsMargins(0, 0, 0, 0);
    column_->addLayout(followSlot_);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(schemesColumnsSpacing);
    columns->addWidget(makeSchemesPanel());
    columns->addWidget(new Hairline(Qt::Vertical, this));
    // The panel asks for its profile through the first callback instead of holding one. The second
    // records the user's pick and then refreshes the panel, in that order, so the refresh already
    // finds the new profile.
    bands_ = new ScheduleRulesPanel(
        keyLights_, [this] { return scheduleProfileID(); },
        [this](const Uuid& profileID) {
            scheduleProfileID_ = profileID;
            bands_->refresh();
        },
        this);
    columns->addWidget(bands_, 1);
    column_->addLayout(columns, 1);

    subscriptions_.push_back(keyLights_.configuration().observe([this](const Configuration&) { refresh(); }));
    subscriptions_.push_back(keyLights_.forcedScheme().observe(
        [this](const std::optional<KeyLightManualOverride>&) { refreshRows(); }));
    subscriptions_.push_back(
        keyLights_.keyFollowState().observe([this](const KeyColorFollowState&) { refreshFollowLine(); }));
    // This changes the profile shown only while nothing has been picked in the panel, because
    // scheduleProfileID() prefers the pick.
    subscriptions_.push_back(
        keyLights_.selectedProfileID().observe([this](const Uuid&) { bands_->refresh(); }));
    refresh();
}

// Both dialogs have the window as parent, which can outlive the card, and the editor's closing
// callback captures the card. Deleting them here keeps that callback from reaching a destroyed
// object.
KeyLightSchemesCard::~KeyLightSchemesCard() {
    // The editor and the question are windows of their own, not children of the card.
    delete editor_;
    delete deletion_;
}

QWidget* KeyLightSchemesCard::makeHeader() {
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(schemesHeaderSpacing);
    const std::string title = L10n::tr("Esquemas por horário");
    row->addWidget(
        new LightsLabelWithInfo(title,
                                L10n::tr("Cada mudança de faixa grava na memória do teclado (até 60 por "
                                         "hora; no uso normal, 2 a 6 por dia). Vale, nesta ordem: "
                                         "esquema forçado, app em primeiro plano, faixa do perfil, cores "
                                         "padrão."),
                                Theme::Typography::headline, header));
    row->addStretch(1);
    // The toggle starts from the stored setting and writes changes to the store; refresh() then
    // sets it from the configuration again, so it also follows changes made elsewhere.
    switch_ = new LightsWearToggle(
        qText(title), keyLights_.configuration().value().keyLightSchedulingEnabled, keyLights_.wearNotice(),
        [this](bool on) { keyLights_.setKeyLightScheduling(on); }, header);
    row->addWidget(switch_);
    return header;
}

// Creates the add button, the label for an empty list and the column that refreshRows() fills. The
// width is fixed, so the schedule panel beside it takes up all the remaining space.
QWidget* KeyLightSchemesCard::makeSchemesPanel() {
    auto* panel = new QWidget(this);
    panel->setFixedWidth(schemesPanelWidth);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(schemesPanelSpacing);
    auto* header = new QHBoxLayout;
    header->addWidget(
        themedLabel(qTranslated("Esquemas"), Theme::Typography::headline, Palette::textPrimary, panel));
    header->addStretch(1);
    add_ = new MainIconButton("plus", qTranslated("Novo esquema"), {}, schemesAddButtonSize, panel);
    add_->setFixedSize(static_cast<int>(schemesAddButtonSize), static_cast<int>(schemesAddButtonSize));
    connect(add_, &QAbstractButton::clicked, this, [this] { addScheme(); });
    header->addWidget(add_);
    column->addLayout(header);
    noSchemes_ =
        themedLabel(qTranslated("Nenhum esquema"), Theme::Typography::caption, Palette::textSecondary, panel);
    column->addWidget(noSchemes_);
    rowsColumn_ = SchemeListRows::add(column, panel, schemesPanelSpacing);
    return panel;
}

void KeyLightSchemesCard::refresh() {
    const Configuration& configuration = keyLights_.configuration().value();
    switch_->setOn(configuration.keyLightSchedulingEnabled);
    // At the maximum the button is disabled; deleting a scheme changes the configuration and so
    // enables it again through this same line.
    add_->setEnabled(configuration.keyLightSchemes.size() < Configuration::maxKeyLightSchemes);
    noSchemes_->setVisible(configuration.keyLightSchemes.empty());
    refreshFollowLine();
    refreshRows();
}

// The status line exists only while scheduling is on. An existing line is given the new state
// instead of being rebuilt, since the state can change independently of the rest of the card.
void KeyLightSchemesCard::refreshFollowLine() {
    const bool schedulingOn = keyLights_.configuration().value().keyLightSchedulingEnabled;
    if (!schedulingOn) {
        // Deleting the widget also takes it out of the slot's layout. The pointer is cleared so
        // that switching scheduling on later makes a new line; if there was none, the delete does
        // nothing.
        delete followLine_;
        followLine_ = nullptr;
        return;
    }
    const KeyColorFollowState& state = keyLights_.keyFollowState().value();
    if (followLine_) {
        followLine_->setState(state, true);
    } else {
        followLine_ = new LightsFollowStatusLine(state, true, this);
        followSlot_->addWidget(followLine_);
    }
}

// A row shows one scheme as it is and whether it is forced, so any change makes the rows anew.
void KeyLightSchemesCard::refreshRows() {
    for (KeyLightSchemeRow* row : rows_) {
        SchemeListRows::drop(row);
    }
    rows_.clear();
    const std::optional<KeyLightManualOverride>& forced = keyLights_.forcedScheme().value();
    int place = 0;
    for (const KeyLightScheme& scheme : keyLights_.configuration().value().keyLightSchemes) {
        // The callbacks capture this copy of the ID, not the scheme, because the configuration
        // being looped over may be replaced before a button is pressed.
        const Uuid id = scheme.id;
        auto* row =
            new KeyLightSchemeRow(scheme, forced && forced->schemeID == id,
                                  {.edit = [this, id] { edit(id); },
                                   .duplicate = [this, id] { keyLights_.duplicateKeyLightScheme(id); },
                                   .remove = [this, id] { askToDelete(id); },
                                   .force = [this, id] { keyLights_.forceKeyLightScheme(id); }});
        // Counting up from 0 keeps the rows in the configuration's order, ahead of anything else
        // the column holds.
        rowsColumn_->insertWidget(place++, row);
        rows_.push_back(row);
    }
}

KeyLightSchemeEditorSheet* KeyLightSchemesCard::editor() const {
    return editor_;
}

WindowConfirmation* KeyLightSchemesCard::deletion() const {
    return deletion_;
}

// Uses isHidden(), so the answer does not depend on whether the card is on screen.
bool KeyLightSchemesCard::showsNoSchemes() const {
    return !noSchemes_->isHidden();
}

// The profile picked in the panel comes first, then the selected one; if the result is no longer
// in the configuration, the global profile stands in. With P picked and Q selected this gives P,
// and once P is deleted it gives the global profile, not Q, because the pick is kept.
Uuid KeyLightSchemesCard::scheduleProfileID() const {
    const Configuration& configuration = keyLights_.configuration().value();
    const Uuid wanted = scheduleProfileID_.value_or(keyLights_.selectedProfileID().value());
    return configuration.profile(wanted) ? wanted : configuration.globalProfile().id;
}

// The editor opens straight away on the new scheme, found by the ID the store returns. No ID means
// nothing was added, and nothing opens.
void KeyLightSchemesCard::addScheme() {
    if (const std::optional<Uuid> added = keyLights_.addKeyLightScheme(L10n::tr("Novo esquema"))) {
        edit(*added);
    }
}

// Any open editor is closed first, so there is only one. That must happen before editing_ is set,
// because closeEditor() clears it. The sheet deletes itself on closing, and open() returns without
// waiting for it.
void KeyLightSchemesCard::edit(const Uuid& schemeID) {
    closeEditor();
    editing_ = schemeID;
    editor_ = new KeyLightSchemeEditorSheet(keyLights_, schemeID, [this] { closeEditor(); }, window());
    editor_->setAttribute(Qt::WA_DeleteOnClose);
    editor_->open();
}

// Called both by the sheet's closing callback and by edit() before it opens another; without an
// editor it only clears editing_.
void KeyLightSchemesCard::closeEditor() {
    editing_.reset();
    if (editor_) {
        // Closing a dialog would ask it to reject, which is what called here.
        editor_->accept();
    }
}

// Needs deleting_ to be set beforehand. A scheme called “Noite” gives “Excluir “Noite”?”; if the
// scheme cannot be found, the quotes stay empty.
QString KeyLightSchemesCard::deletionTitle() const {
    const KeyLightScheme* scheme =
        deleting_ ? keyLightScheme(keyLights_.configuration().value(), *deleting_) : nullptr;
    return qText(L10n::tr("Excluir “%@”?", scheme ? scheme->name : std::string()));
}

// One question at a time: a request made while another is open is ignored. The check relies on
// deletion_ reading as null after the dialog has deleted itself, as nothing here resets it.
void KeyLightSchemesCard::askToDelete(const Uuid& schemeID) {
    if (deletion_) {
        return;
    }
    // Set before the dialog is built, because deletionTitle() reads it for the question's text.
    deleting_ = schemeID;
    deletion_ = new WindowConfirmation(
        window(), {deletionTitle(), qTranslated("As faixas que usam este esquema também serão excluídas."),
                   qTranslated("Excluir"), qTranslated("Cancelar"), true});
    deletion_->setAttribute(Qt::WA_DeleteOnClose);
    connect(deletion_, &WindowConfirmation::answered, this, [this, schemeID](bool confirmed) {
        // Whichever way the question closes, nothing waits for deletion any more.
        deleting_.reset();
        if (confirmed) {
            // Uses the captured ID, since deleting_ has just been cleared. The rows are rebuilt by
            // the configuration's observer, and an editor open on this scheme hides its sections
            // the same way.
            keyLights_.removeKeyLightScheme(schemeID);
        }
    });
    deletion_->open();
}

} // namespace kestrune
