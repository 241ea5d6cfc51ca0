/*
 * Shows one preset on a page: a header built once, a scrolling body and a bar of buttons below it.
 * The page keeps its own copy of the entry, the draft being edited and the state of the bar, while
 * a pending conflict choice lives in the store. A press on a bar button goes to run, which changes
 * the bar's state or calls the store. showBody and showBar then replace their part with a newly
 * built widget, so they must run after whatever they depend on has changed. Handlers that can end
 * with the page gone hold the store and an id and not the page.
 */
#include "VeskUI/Presets/Views/PresetDetailView.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetDocument.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/FlowLayout.hpp"
#include "VeskUI/Design/Views/Hairline.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Presets/PresetGalleryPresentation.hpp"
#include "VeskUI/Presets/PresetsStore.hpp"
#include "VeskUI/Presets/Views/PresetContentList.hpp"
#include "VeskUI/Presets/Views/PresetExportList.hpp"
#include "VeskUI/Presets/Views/PresetGallery.hpp"
#include "VeskUI/Presets/Views/PresetIdentityFields.hpp"
#include "VeskUI/Presets/Views/PresetMarkView.hpp"
#include "VeskUI/Presets/Views/PresetRiskViews.hpp"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrune {

namespace {

constexpr int detailSpacing = 16;
constexpr int detailBarSpacing = 12;
constexpr double detailMarkSize = 44;
constexpr int detailBackSize = 30;
constexpr int detailChipSpacing = 8;
constexpr int detailConflictMaxLines = 2;

QHBoxLayout* detailRow(int spacing) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

} // namespace

// The bar takes its id from the member, as the parameter has been moved from by then. This needs
// entry_ to be declared before bar_.
PresetDetailView::PresetDetailView(PresetsStore& store, PresetEntry entry, ChooseExport chooseExport,
                                   QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , entry_(std::move(entry))
    , chooseExport_(std::move(chooseExport))
    , bar_(entry_.id()) {
    setMaximumWidth(maximumWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(detailSpacing);
    column->addWidget(makeHeader());

    auto* page = new QWidget;
    bodyColumn_ = new QVBoxLayout(page);
    bodyColumn_->setContentsMargins(0, 0, 0, 0);
    bodyColumn_->setSpacing(detailSpacing);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page takes the width of the viewport, so long texts wrap; the horizontal scroll bar is
    // off to match.
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    // The scroll area takes ownership here and also turns on the page's background fill, so the
    // fill has to be turned off after this call and not before.
    scroll->setWidget(page);
    // The area's own background shows through.
    page->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    showBody();

    column->addWidget(new Hairline(Qt::Horizontal, this));
    // The holder must exist before showBar puts a bar into it, and before the subscription below
    // can ask for another.
    barHolder_ = new QVBoxLayout;
    barHolder_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(barHolder_);
    showBar();
    // A choice can come or go without a button of this bar redrawing it, as when Add finds
    // conflicts. Following the store keeps the bar right in those cases.
    subscriptions_.push_back(store_.observeChoice([this](const auto&) { showBar(); }));
}

// Worked out afresh on each call from the page's own state and the store's choice, so the two
// can't drift apart.
PresetDetailBar::Shown PresetDetailView::shownBar() const {
    return bar_.shown(ownChoice().has_value());
}

std::optional<PendingPresetChoice> PresetDetailView::ownChoice() const {
    // A choice belongs to the preset it was made for, and shows beside that preset only.
    const std::optional<PendingPresetChoice>& choice = store_.choice();
    return choice && choice->entryID == entry_.id() ? choice : std::nullopt;
}

// Finds a button by the role that showBar stored on it as a property. It gives null when the
// current bar has no such button; Add is not in the list and can't be found this way.
QAbstractButton* PresetDetailView::barButton(PresetBarButton::Role role) const {
    const auto found = std::ranges::find_if(barButtons_, [role](const QAbstractButton* button) {
        return button->property("role").toInt() == static_cast<int>(role);
    });
    return found == barButtons_.end() ? nullptr : *found;
}

QWidget* PresetDetailView::makeHeader() {
    const PresetCardContent card = PresetCardContent::of(entry_, store_.services());
    auto* header = new QWidget(this);
    QHBoxLayout* row = detailRow(12);
    header->setLayout(row);
    back_ = new MainIconButton("chevron.left", qTranslated("Voltar"), {}, detailBackSize, header);
    // Escape does the same as the back button, whichever bar is showing.
    back_->setShortcut(QKeySequence(Qt::Key_Escape));
    // Captures the store and not the page, as clearing the selection can take the page away while
    // this handler runs. The choice goes first, so no conflict stays pending for a preset that is
    // no longer open.
    connect(back_, &QAbstractButton::clicked, this, [&presets = store_] {
        presets.setChoice(std::nullopt);
        presets.setSelectedEntryID(std::nullopt);
    });
    row->addWidget(back_, 0, Qt::AlignVCenter);
    row->addWidget(new PresetMarkView(entry_.document, store_.services(), detailMarkSize, header), 0,
                   Qt::AlignVCenter);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    name_ = oneLineLabel(qText(card.name), Theme::Typography::title, &Palette::textPrimary, header);
    titles->addWidget(name_);
    QHBoxLayout* subtitleRow = detailRow(8);
    subtitle_ =
        oneLineLabel(qText(card.subtitle), Theme::Typography::caption, &Palette::textSecondary, header);
    // With the stretch after it taking the spare width, the subtitle keeps close to its own width
    // and the tag follows right behind.
    subtitle_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    subtitleRow->addWidget(subtitle_);
    if (!card.kindTag.empty()) {
        QLabel* tag =
            themedLabel(qText(card.kindTag), Theme::Typography::footnote, &Palette::textTertiary, header);
        tag->setFont(presetCardTagFont());
        subtitleRow->addWidget(tag);
    }
    subtitleRow->addStretch(1);
    titles->addLayout(subtitleRow);
    row->addLayout(titles, 1);
    return header;
}

// Builds the body for the present mode: identity fields while editing, otherwise the hint,
// description and target apps. The risk list and the content rows follow in both modes, so they
// stay in view during an edit.
void PresetDetailView::showBody() {
    if (body_ != nullptr) {
        bodyColumn_->removeWidget(body_);
        body_->deleteLater();
    }
    // These pointed into the old body. Only the parts built this time are set again, so a part
    // that is absent reads as null.
    description_ = nullptr;
    noApp_ = nullptr;
    fields_ = nullptr;
    riskLines_.clear();
    const PresetDocument& document = entry_.document;
    const PresetReviewContent review = store_.reviewContent(document);
    body_ = new QWidget;
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(detailSpacing);

    if (bar_.isEditing()) {
        // Each change of a field replaces the draft and decides whether Save can be pressed. On
        // entering edit mode the fields are built before the bar, so there may be no Save button
        // yet, hence the null check.
        fields_ = new PresetIdentityFields(draft_, false, [this](const PresetDraft& draft) {
            draft_ = draft;
            if (QAbstractButton* save = barButton(PresetBarButton::Role::save)) {
                save->setEnabled(draft_.isReady());
            }
        });
        column->addWidget(fields_);
    } else {
        auto* block = new QVBoxLayout;
        block->setSpacing(12);
        block->addWidget(new PresetSymbolLabel(
            "slider.horizontal.3", qTranslated("Ponto de partida: depois de adicionar, edite como quiser."),
            Theme::Typography::caption, &Palette::textSecondary));
        if (const std::string text = document.descriptionIn(L10n::language()); !text.empty()) {
            description_ = themedLabel(qText(text), Theme::Typography::body, &Palette::textSecondary);
            description_->setWordWrap(true);
            description_->setTextInteractionFlags(Qt::TextSelectableByMouse);
            block->addWidget(description_);
        }
        // Apps are shown as chips that wrap to further lines. With no targets the whole block is
        // left out, so it leaves no gap.
        if (!review.targets.empty()) {
            auto* apps = new QWidget;
            auto* flow = new FlowLayout(detailChipSpacing, detailChipSpacing, false, apps);
            for (const PresetTargetApp& target : review.targets) {
                flow->addWidget(
                    new PresetTargetChip(target, store_.services().iconForBundleID(target.bundleID), apps));
            }
            block->addWidget(apps);
        }
        if (document.apps.empty() && document.hasProfileContent()) {
            // In place of the chips, as wide as the page: a flow would give it only its narrowest
            // wrapped width.
            noApp_ = new PresetSymbolLabel("pin", qTranslated("Sem app definido: fixe o perfil para usar"),
                                           Theme::Typography::caption, &Palette::textTertiary);
            block->addWidget(noApp_);
        }
        column->addLayout(block);
    }

    // Only a preset of the user's own lists its risky actions here, and only when it has some.
    if (entry_.origin == PresetOrigin::mine && !review.lines.empty()) {
        auto* risks = new QVBoxLayout;
        risks->setSpacing(8);
        risks->addWidget(new PresetSymbolLabel(
            "exclamationmark.triangle",
            qText(L10n::tr("%@ teclas abrem, digitam ou executam algo", review.lines.size())),
            Theme::Typography::caption, &Palette::warning));
        auto* list = new QWidget;
        auto* lines = new QVBoxLayout(list);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(12);
        for (const PresetReviewLine& line : review.lines) {
            riskLines_.push_back(new RiskLineView(qText(line.item.placeLabel()), line.reviewed(), list));
            lines->addWidget(riskLines_.back());
        }
        // The list scrolls inside its own box, so many risky keys can't push the content rows far
        // down the page.
        risks->addWidget(new PresetScrollBox(list, maximumRiskListHeight));
        column->addLayout(risks);
    }

    const std::vector<PresetKeyRow> rows = keyRows(
        document, [this](std::string_view bundleID) { return store_.services().installedAppName(bundleID); },
        entry_.origin == PresetOrigin::factory);
    content_ = new PresetContentList(PresetContentPresentation::of(document, rows));
    column->addWidget(content_);
    // Takes up the height left over, so a short body stays at the top of the page.
    column->addStretch(1);
    bodyColumn_->addWidget(body_);
}

// Replaces the whole bar to fit the state. Each state sets only its own pointers among add_,
// conflict_ and exportList_, and the others stay null.
void PresetDetailView::showBar() {
    if (barView_ != nullptr) {
        barHolder_->removeWidget(barView_);
        // Deletion waits for the event loop, so the old bar is hidden now; otherwise it could be
        // seen beside the new one for a moment.
        barView_->hide();
        // Often this runs inside the click of one of the old bar's own buttons. Deleting at once
        // would destroy the button while it is still sending its signal.
        barView_->deleteLater();
    }
    barButtons_.clear();
    add_ = nullptr;
    conflict_ = nullptr;
    exportList_ = nullptr;
    barView_ = new QWidget(this);
    auto* column = new QVBoxLayout(barView_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(detailBarSpacing);
    QHBoxLayout* row = detailRow(detailBarSpacing);
    // The page's own actions are symbols; the buttons of a choice carry their words, which the
    // choice is made by.
    const bool isChoice = shownBar() != PresetDetailBar::Shown::main;
    const auto addButtons = [&](const std::vector<PresetBarButton>& buttons) {
        for (const PresetBarButton& button : buttons) {
            const std::optional<Tone> tint = button.tint ? std::optional((*button.tint)()) : std::nullopt;
            QAbstractButton* made = nullptr;
            if (isChoice) {
                made = symbolPillButton(qTranslated(button.label), std::string(button.symbolName),
                                        button.isProminent, tint, barView_);
            } else {
                made = new MainIconButton(std::string(button.symbolName), qTranslated(button.label),
                                          {.tint = tint, .isProminent = button.isProminent}, button.size,
                                          barView_);
            }
            made->setProperty("role", static_cast<int>(button.role));
            // The role is captured by value, as the button description is only a reference into
            // the loop's list.
            connect(made, &QAbstractButton::clicked, this, [this, role = button.role] { run(role); });
            row->addWidget(made, 0, Qt::AlignVCenter);
            barButtons_.push_back(made);
        }
    };

    switch (shownBar()) {
    case PresetDetailBar::Shown::choice: {
        // Holds because the bar is told whether the page has a choice of its own, and is relied on
        // to answer with this state only then.
        const PendingPresetChoice choice = *ownChoice();
        auto* message = new PresetSymbolLabel(
            "exclamationmark.circle",
            qText(presetConflictMessage(
                choice,
                [this](std::string_view bundleID) { return store_.services().installedAppName(bundleID); })),
            Theme::Typography::caption, &Palette::textSecondary, barView_);
        conflict_ = message->label();
        // Caps the message at two lines of its own font: with a line spacing of 15 that is 30
        // high, so a long list of conflicts can't make the bar grow.
        conflict_->setMaximumHeight(QFontMetrics(conflict_->font()).lineSpacing() * detailConflictMaxLines);
        row->addWidget(message, 1, Qt::AlignVCenter);
        addButtons(PresetDetailButtons::conflictChoice());
        break;
    }
    case PresetDetailBar::Shown::exportChoice: {
        const PresetExportChoice choice = PresetExportChoice::of(entry_.document);
        exportList_ = new PresetExportList(choice.manifest, barView_);
        // Stands above the buttons, because the row joins the column only after the switch.
        column->addWidget(exportList_);
        row->addStretch(1);
        addButtons(PresetDetailButtons::exportChoice(choice));
        break;
    }
    case PresetDetailBar::Shown::deleteConfirmation:
        row->addStretch(1);
        addButtons(PresetDetailButtons::deleteConfirmation());
        break;
    case PresetDetailBar::Shown::editing:
        row->addStretch(1);
        addButtons(PresetDetailButtons::editing());
        // The bar can be rebuilt in the middle of an edit, when no field changes to set this, so
        // Save is matched to the draft here too. It relies on the editing buttons including Save.
        barButton(PresetBarButton::Role::save)->setEnabled(draft_.isReady());
        break;
    case PresetDetailBar::Shown::main:
        addButtons(PresetDetailButtons::main(entry_.origin));
        row->addStretch(1);
        add_ = new PillButton(qTranslated("Adicionar"), true, barView_);
        add_->setSymbol("plus", PillButton::SymbolPlace::leading);
        add_->setControlSize(ControlSize::large);
        add_->setToolTip(qTranslated("Adicionar aos meus perfis"));
        // Return adds the preset only while the main bar shows. In the other states this button
        // does not exist, so the key can't start an addition in the middle of a question or an
        // edit.
        add_->setShortcut(QKeySequence(Qt::Key_Return));
        // A preset that does nothing has nothing to add.
        add_->setEnabled(!entry_.document.isEmpty());
        // Holds the store and a copy of the id, since adding can clear the selection and with it
        // this page.
        connect(add_, &QAbstractButton::clicked, this,
                [&store = store_, id = entry_.id()] { store.addPreset(id); });
        row->addWidget(add_, 0, Qt::AlignVCenter);
        break;
    }
    column->addLayout(row);
    barHolder_->addWidget(barView_);
}

// Cases that end in break changed only the page's own state and share the showBar at the end.
// Cases that return have either drawn the bar already or handed over to the store, after which
// this page may be gone and must not be touched.
void PresetDetailView::run(PresetBarButton::Role role) {
    using Role = PresetBarButton::Role;
    // A copy, so the id stays valid if a store call takes away the page and its entry.
    const std::string id = entry_.id();
    switch (role) {
    case Role::duplicate:
        store_.duplicatePreset(id);
        return;
    case Role::edit:
        // Each edit starts from the stored entry, so nothing typed in a cancelled edit comes back.
        draft_ = PresetDraft::of(entry_.document);
        bar_.startEditing();
        showBody();
        break;
    case Role::remove:
        bar_.askToDelete();
        break;
    case Role::exportFile:
        // True means there is nothing to ask, and the file is exported at once with everything in
        // it. Otherwise the bar now puts the question, and the answer arrives as one of the two
        // export roles.
        if (bar_.startExport(PresetExportChoice::of(entry_.document))) {
            exportFile(true);
            return;
        }
        break;
    case Role::cancel:
        switch (shownBar()) {
        case PresetDetailBar::Shown::choice:
            // No redraw is needed here: clearing the choice in the store reaches showBar through
            // the subscription.
            store_.cancelPresetChoice();
            return;
        case PresetDetailBar::Shown::exportChoice:
            bar_.stopAskingExport();
            break;
        case PresetDetailBar::Shown::deleteConfirmation:
            bar_.stopConfirmingDelete();
            break;
        case PresetDetailBar::Shown::editing:
            bar_.stopEditing();
            showBody();
            break;
        case PresetDetailBar::Shown::main:
            break;
        }
        break;
    case Role::exportEverything:
    case Role::exportWithoutRiskyActions:
        exportFile(role == Role::exportEverything);
        return;
    case Role::replaceProfiles:
    // Both answers end the choice in the store: replaceProfiles passes the replace policy,
    // keepBoth leaves the existing profiles beside the new one.
    case Role::keepBoth:
        store_.choosePresetPolicy(role == Role::replaceProfiles ? PresetAddPolicy::replace
                                                                : PresetAddPolicy::keepBoth);
        return;
    case Role::removeForGood:
        // The question is closed before the deletion. If the library refuses, the page already
        // shows its normal bar beside the message; if it succeeds, nothing here is used again.
        bar_.stopConfirmingDelete();
        showBar();
        store_.deletePreset(id);
        return;
    case Role::save:
        save();
        return;
    }
    showBar();
}

// The question in the bar ends as soon as the panel is asked for, so cancelling the panel leads
// back to the main bar. Without a chooser nothing is exported.
void PresetDetailView::exportFile(bool includingRiskyActions) {
    bar_.stopAskingExport();
    showBar();
    if (!chooseExport_) {
        return;
    }
    // The page may be gone when the panel answers: the answer holds only the store and the entry.
    chooseExport_(window(), entry_.document.id,
                  [&store = store_, id = entry_.id(),
                   includingRiskyActions](std::optional<std::filesystem::path> file) {
                      // No file means the panel was cancelled. The entry is looked up again
                      // because it may have been deleted while the panel was open.
                      if (file && store.library().entry(id)) {
                          store.exportPreset(id, *file, includingRiskyActions);
                      }
                  });
}

void PresetDetailView::save() {
    // Edit mode ends whatever the outcome; a success makes the area show the page anew.
    const PresetDraft draft = draft_;
    bar_.stopEditing();
    showBody();
    showBar();
    // Comes last, when the page is back in its normal state. If the update fails, the page shows
    // the old entry and the typed changes are dropped, as the next edit makes a new draft.
    store_.updatePreset(entry_.id(), draft.name, draft.emoji, draft.category, draft.description);
}

} // namespace kestrune

#include "moc_PresetDetailView.cpp"
