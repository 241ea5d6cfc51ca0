#pragma once

// The settings card "Configuração": exports the configuration in use to a JSON file the user
// names, and imports one, installed at once or, when it holds something to look at, after the
// review sheet. A line under the row tells the last result until the next one replaces it.

#include "Platform/Time/Calendar.hpp"
#include "Platform/Values/Uuid.hpp"
#include "VeskUI/Design/Views/FilePanels.hpp"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QLabel;

namespace kestrune {

class Calendar;
class ConfigurationFilesStore;
class IconButton;
class SymbolMark;
class Subscription;
struct PendingConfigurationImport;

// The two panels of the card, over the seam of the desktop's file panels.
struct ConfigurationFilePanels {
    static void chooseExportDestination(FilePanels& panels, QWidget* window, Instant now,
                                        const Calendar& calendar, FilePanels::SaveFileAnswer answer);
    static void chooseImportSource(FilePanels& panels, QWidget* window, FilePanels::OpenItemAnswer answer);
};

class SettingsConfigurationSection final : public QWidget {
    Q_OBJECT

public:
    // The panels outlive the card.
    SettingsConfigurationSection(ConfigurationFilesStore& store, FilePanels& panels,
                                 QWidget* parent = nullptr);
    ~SettingsConfigurationSection() override;

    IconButton* exportButton() const { return export_; }
    IconButton* importButton() const { return import_; }
    // Hidden while there is no result to tell.
    QWidget* outcomeRow() const { return outcomeRow_; }
    QLabel* outcomeLine() const { return outcomeLine_; }
    // The mark of the kind of result, before the line.
    const SymbolMark* outcomeSymbol() const;
    // The review sheet while an import waits for it.
    QDialog* reviewSheet() const { return reviewSheet_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The result told under the row; a failure in the warning colour.
    struct Outcome {
        bool isFailure = false;
        std::string message;
    };

    void exportConfiguration();
    void importConfiguration();
    void setOutcome(std::optional<Outcome> outcome);
    // A failure in the store's own words, or empty when it said nothing.
    Outcome failure() const;
    void presentReview();

    ConfigurationFilesStore& store_;
    FilePanels& panels_;
    IconButton* export_;
    IconButton* import_;
    QWidget* outcomeDivider_;
    QWidget* outcomeRow_;
    SymbolMark* positiveMark_;
    SymbolMark* warningMark_;
    QLabel* outcomeLine_;
    QPointer<QDialog> reviewSheet_;
    Uuid shownReview_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
