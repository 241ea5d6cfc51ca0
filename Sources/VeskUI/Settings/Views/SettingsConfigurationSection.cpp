/*
 * Runs the export and import of the configuration from one card and shows how the last attempt
 * went. A button opens a file panel, the panel's answer calls the store, and the result goes to
 * setOutcome. An import that the store holds back as pending is shown in a review sheet instead,
 * whose answer goes back to the store. The store's pending import decides whether a sheet is open;
 * presentReview brings the sheet in line with it, both when that value changes and when the card
 * is shown.
 */
#include "VeskUI/Settings/Views/SettingsConfigurationSection.hpp"

#include "Platform/Time/Clock.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/ContentFades.hpp"
#include "VeskUI/Design/Views/IconButton.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/RowDivider.hpp"
#include "VeskUI/Design/Views/SectionCard.hpp"
#include "VeskUI/Design/Views/SectionRow.hpp"
#include "VeskUI/Design/Views/WindowSheet.hpp"
#include "VeskUI/Settings/ConfigurationFileNaming.hpp"
#include "VeskUI/Settings/ConfigurationFilesStore.hpp"
#include "VeskUI/Settings/SettingsTexts.hpp"
#include "VeskUI/Settings/Views/ImportReviewSheet.hpp"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr double configurationCardButtonSize = 34;
constexpr int configurationCardButtonSpacing = 8;
constexpr int configurationOutcomeSideInset = 16;
constexpr int configurationOutcomeEndInset = 12;
constexpr double configurationOutcomeSymbolSize = 13;

QString configurationCardText(SettingsText text) {
    return qTranslated(rawValue(text));
}

} // namespace

// The time and calendar serve only to propose a file name. Nothing is written here: the answer
// receives the chosen file and does the export.
void ConfigurationFilePanels::chooseExportDestination(FilePanels& panels, QWidget* window, Instant now,
                                                      const Calendar& calendar,
                                                      FilePanels::SaveFileAnswer answer) {
    panels.saveFile(window,
                    {.title = configurationCardText(SettingsText::exportTitle),
                     .message = configurationCardText(SettingsText::exportPrompt),
                     .prompt = configurationCardText(SettingsText::exportTitle),
                     .proposedName = qText(ConfigurationFileNaming::suggestedName(now, calendar)),
                     .fileFilter = QStringLiteral("JSON (*.json)"),
                     .suffix = QStringLiteral("json")},
                    std::move(answer));
}

// Only asks for the file, with the import warning in the panel; reading it is left to the answer.
void ConfigurationFilePanels::chooseImportSource(FilePanels& panels, QWidget* window,
                                                 FilePanels::OpenItemAnswer answer) {
    panels.openItem(window,
                    {.prompt = configurationCardText(SettingsText::importTitle),
                     .message = configurationCardText(SettingsText::importWarning),
                     .startFolder = std::nullopt,
                     .title = configurationCardText(SettingsText::importTitle),
                     .fileFilter = QStringLiteral("JSON (*.json)")},
                    std::move(answer));
}

SettingsConfigurationSection::SettingsConfigurationSection(ConfigurationFilesStore& store, FilePanels& panels,
                                                           QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , panels_(panels)
    , export_(new IconButton("square.and.arrow.up", configurationCardText(SettingsText::exportTitle),
                             IconProminence::quiet(), configurationCardButtonSize))
    , import_(new IconButton("square.and.arrow.down", configurationCardText(SettingsText::importTitle),
                             IconProminence::quiet(), configurationCardButtonSize))
    , outcomeDivider_(new RowDivider)
    , outcomeRow_(new QWidget)
    , outcomeLine_(themedLabel({}, Theme::Typography::caption, Palette::positive)) {
    auto* buttons = new QWidget;
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(configurationCardButtonSpacing);
    buttonRow->addWidget(export_, 0, Qt::AlignVCenter);
    buttonRow->addWidget(import_, 0, Qt::AlignVCenter);

    // Both marks stay in the row for good, and setOutcome shows the one that suits the result.
    positiveMark_ =
        new SymbolMark("checkmark.circle.fill", configurationOutcomeSymbolSize, Palette::positive);
    warningMark_ =
        new SymbolMark("exclamationmark.triangle.fill", configurationOutcomeSymbolSize, Palette::warning);
    outcomeLine_->setWordWrap(true);
    auto* outcome = new QHBoxLayout(outcomeRow_);
    outcome->setContentsMargins(configurationOutcomeSideInset, configurationOutcomeEndInset,
                                configurationOutcomeSideInset, configurationOutcomeEndInset);
    outcome->addWidget(positiveMark_, 0, Qt::AlignVCenter);
    outcome->addWidget(warningMark_, 0, Qt::AlignVCenter);
    outcome->addWidget(outcomeLine_, 1);

    auto* card = new SectionCard(configurationCardText(SettingsText::configuration), std::nullopt);
    card->addRow(new SectionRow("doc.on.doc", Palette::accentBright(),
                                configurationCardText(SettingsText::importAndExport), std::nullopt,
                                std::nullopt, buttons));
    card->addRow(outcomeDivider_);
    card->addRow(outcomeRow_);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(card);
    // Starts without a result, which hides the row and its divider.
    setOutcome(std::nullopt);

    connect(export_, &QAbstractButton::clicked, this, &SettingsConfigurationSection::exportConfiguration);
    connect(import_, &QAbstractButton::clicked, this, &SettingsConfigurationSection::importConfiguration);
    subscriptions_.push_back(store_.pendingImport.observe(
        [this](const std::optional<PendingConfigurationImport>&) { presentReview(); }));
}

SettingsConfigurationSection::~SettingsConfigurationSection() {
    // A sheet left open stays the review's: the next card shows it again.
    if (reviewSheet_) {
        // Cuts the link to the finished handler first, so that removing the sheet with the card
        // cannot cancel an import still waiting for its answer.
        reviewSheet_->disconnect(this);
        delete reviewSheet_;
    }
}

// Asks for the mark's own hidden flag. isVisible would be false for both marks whenever the row or
// the window is not on show.
const SymbolMark* SettingsConfigurationSection::outcomeSymbol() const {
    return warningMark_->isHidden() ? positiveMark_ : warningMark_;
}

// An import may become pending while the card is not visible, when presentReview opens nothing;
// showing the card makes up for it.
void SettingsConfigurationSection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    presentReview();
}

void SettingsConfigurationSection::exportConfiguration() {
    // The panel may answer after the card is gone, hence the guarded pointer. An answer without a
    // file leaves the previous outcome standing.
    ConfigurationFilePanels::chooseExportDestination(
        panels_, window(), store_.time().clock.wallNow(), store_.time().calendar,
        [card = QPointer(this)](std::optional<std::filesystem::path> file) {
            if (!card || !file) {
                return;
            }
            if (card->store_.exportConfiguration(*file)) {
                card->setOutcome(
                    Outcome{false, L10n::tr(rawValue(SettingsText::exported), file->filename().string())});
            } else {
                card->setOutcome(card->failure());
            }
        });
}

void SettingsConfigurationSection::importConfiguration() {
    ConfigurationFilePanels::chooseImportSource(
        panels_, window(), [card = QPointer(this)](std::optional<std::filesystem::path> file) {
            if (!card || !file) {
                return;
            }
            // The failure text is read after the import has returned false, since it comes from
            // the notice the store holds by then. If a review is pending instead, this candidate
            // is dropped and an earlier message is cleared.
            const Outcome candidate =
                card->store_.importConfiguration(*file)
                    ? Outcome{false, L10n::tr(rawValue(SettingsText::imported), file->filename().string())}
                    : card->failure();
            // An import under review tells its result once the review is answered.
            card->setOutcome(card->store_.pendingImport.value() ? std::nullopt : std::optional(candidate));
        });
}

// Without a notice the message is empty, but the outcome still counts as a failure and shows the
// warning mark.
SettingsConfigurationSection::Outcome SettingsConfigurationSection::failure() const {
    const std::optional<FailureNotice>& notice = store_.failureNotice().value();
    return {true, notice ? L10n::tr(notice->message) : std::string()};
}

void SettingsConfigurationSection::setOutcome(std::optional<Outcome> outcome) {
    // Taken before anything changes, because it decides whether the row fades out, fades in or
    // fades from itself to its new content.
    const bool wasShown = !outcomeRow_->isHidden();
    // When the outcome is cleared, the text and mark are left alone, so the row fades out with its
    // old words.
    if (outcome) {
        outcomeLine_->setText(qText(outcome->message));
        setLabelTone(outcomeLine_, outcome->isFailure ? Palette::warning : Palette::positive);
        positiveMark_->setVisible(!outcome->isFailure);
        warningMark_->setVisible(outcome->isFailure);
    }
    // Skips only the change from no outcome to no outcome. A row on show with a new result passes
    // too, as the second test holds even though the first does not.
    if (wasShown != outcome.has_value() || outcome) {
        crossFade(wasShown ? outcomeRow_ : nullptr, outcome ? outcomeRow_ : nullptr, Theme::Motion::quick);
    }
    outcomeDivider_->setVisible(outcome.has_value());
    outcomeRow_->setVisible(outcome.has_value());
}

// May be called at any time: a sheet that already shows the pending review is kept. If review A is
// open and B becomes pending, A's sheet is closed and one for B opens; if nothing is pending, the
// sheet just closes.
void SettingsConfigurationSection::presentReview() {
    const std::optional<PendingConfigurationImport>& pending = store_.pendingImport.value();
    if (reviewSheet_ && (!pending || pending->id != shownReview_)) {
        // This review is no longer the store's, so its sheet closes without reporting back. The
        // pointer is cleared at once, which lets the check below go on to a new sheet.
        reviewSheet_->disconnect(this);
        reviewSheet_->close();
        reviewSheet_ = nullptr;
    }
    // A card out of sight opens no sheet over the window; showEvent tries again.
    if (!pending || reviewSheet_ || !isVisible()) {
        return;
    }
    // Copied because `pending` refers to the store's value, which can change before the sheet's
    // handlers run.
    const Uuid id = pending->id;
    const std::string fileName = pending->fileName;
    auto* sheet = new WindowSheet(this, qTranslated("Revisar antes de importar"));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ImportReviewSheet(
        store_.services(), *pending,
        [this, fileName] {
            store_.confirmPendingImport();
            setOutcome(Outcome{false, L10n::tr(rawValue(SettingsText::imported), fileName)});
        },
        [this] { store_.cancelPendingImport(); }));
    // Escape and the window system's own dismissal cancel the import as the button does.
    connect(sheet, &QDialog::finished, this, [this, id] {
        // Cancels only if the store still holds this very review. When it holds none, or one with
        // another id, the end of this sheet changes nothing.
        const std::optional<PendingConfigurationImport>& shown = store_.pendingImport.value();
        if (shown && shown->id == id) {
            store_.cancelPendingImport();
        }
    });
    // Sheet and id are recorded before opening, so that a call arriving meanwhile finds them and
    // opens no second sheet. QDialog's open does not wait for the answer; that comes through the
    // handlers above.
    reviewSheet_ = sheet;
    shownReview_ = id;
    sheet->open();
}

} // namespace kestrune

#include "moc_SettingsConfigurationSection.cpp"
