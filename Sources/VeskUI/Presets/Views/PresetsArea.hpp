#pragma once

// The presets area of the main window: the gallery (toolbar, filter bar, notice bar and the grid of
// cards, or an empty state), or the page of the preset the store has open, over which the safety
// review and "Salvar perfil como preset" come as sheets. Everything it shows is the presets store's;
// its own state is whether the save sheet is up.

#include "Platform/Values/Observable.hpp"
#include "VeskRules/AppLanguage.hpp"
#include "VeskUI/Presets/PendingPresetReview.hpp"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace kestrune {

class MainIconButton;
class PresetFilterBar;
class PresetGalleryView;
class PresetNoticeBar;
class PresetsStore;
class SearchField;
class SegmentedControl;
struct PresetEntry;

// The views of the area that other parts build: the preset's page, the two sheets' contents and the
// import panel. A view that is not there leaves its place empty.
struct PresetsAreaHosts {
    std::function<QWidget*(PresetsStore& store, const PresetEntry& entry)> detail;
    std::function<QWidget*(PresetsStore& store, const PendingPresetReview& review)> review;
    // `onClose` ends the sheet.
    std::function<QWidget*(PresetsStore& store, std::function<void()> onClose)> saveSheet;
    // Asks for a preset file over the window; the answer comes once, with none on cancel.
    std::function<void(QWidget* window, std::function<void(std::optional<std::filesystem::path>)>)>
        chooseImport;

    static PresetsAreaHosts shipped();
};

// Search, the built-in and own presets switch with their numbers, the result count while something
// narrows the list, import and save.
class PresetsToolbar final : public QWidget {
    Q_OBJECT

public:
    PresetsToolbar(PresetsStore& store, std::function<void()> onImport, std::function<void()> onSave,
                   QWidget* parent = nullptr);
    SearchField* search() const { return search_; }
    SegmentedControl* originSwitch() const { return origin_; }
    // Hidden while nothing narrows the list.
    QLabel* resultCount() const { return count_; }
    MainIconButton* importButton() const { return import_; }
    MainIconButton* saveButton() const { return save_; }

private:
    void refresh();

    PresetsStore& store_;
    SearchField* search_;
    SegmentedControl* origin_ = nullptr;
    QLabel* count_;
    MainIconButton* import_;
    MainIconButton* save_;
    std::vector<Subscription> subscriptions_;
};

// What the gallery shows when no preset passes: the user keeps none yet, or the search and filters
// leave none, with the way to clear them.
class PresetsEmptyState final : public QWidget {
    Q_OBJECT

public:
    explicit PresetsEmptyState(PresetsStore& store, QWidget* parent = nullptr);
    QLabel* title() const { return title_; }
    // Null when the user simply keeps no presets yet.
    MainIconButton* clearButton() const { return clear_; }

private:
    QLabel* title_;
    MainIconButton* clear_ = nullptr;
};

class PresetsArea final : public QWidget {
    Q_OBJECT

public:
    PresetsArea(PresetsStore& store, std::function<void()> onShowKeyboard, PresetsAreaHosts hosts,
                QWidget* parent = nullptr);
    ~PresetsArea() override;

    // Null while the page of a preset is shown.
    PresetsToolbar* toolbar() const { return toolbar_; }
    PresetFilterBar* filterBar() const { return filterBar_; }
    PresetNoticeBar* noticeBar() const { return noticeBar_; }
    PresetGalleryView* gallery() const { return gallery_; }
    // Null while there are cards.
    PresetsEmptyState* emptyState() const { return empty_; }
    // The page of the open preset; null while the gallery shows.
    QWidget* detail() const { return detail_; }
    bool isSavingProfile() const { return isSavingProfile_; }
    QDialog* reviewSheet() const { return reviewSheet_; }
    QDialog* saveSheet() const { return saveSheet_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showContent();
    void showGallery();
    void refreshCards();
    void followLanguage();
    void presentReview();
    void setSavingProfile(bool isSaving);
    void chooseImport();

    PresetsStore& store_;
    std::function<void()> onShowKeyboard_;
    PresetsAreaHosts hosts_;
    AppLanguage language_;
    bool isSavingProfile_ = false;
    QVBoxLayout* frame_;
    QWidget* content_ = nullptr;
    QWidget* detail_ = nullptr;
    PresetsToolbar* toolbar_ = nullptr;
    PresetFilterBar* filterBar_ = nullptr;
    PresetNoticeBar* noticeBar_ = nullptr;
    PresetGalleryView* gallery_ = nullptr;
    PresetsEmptyState* empty_ = nullptr;
    QStackedLayout* cardsOrEmpty_ = nullptr;
    QPointer<QDialog> reviewSheet_;
    std::optional<Uuid> shownReview_;
    QPointer<QDialog> saveSheet_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
