#pragma once

// The Shortcut a key runs, picked by name from the list the main window's model loads, with a filter
// field once the list is long and a button that lists the Shortcuts again.

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;

namespace kestrune {

class MainModel;
class MainIconButton;
class PillButton;
class SearchField;
class Subscription;

class ShortcutsActionEditor final : public QWidget {
    Q_OBJECT

public:
    ShortcutsActionEditor(std::optional<std::string> current, MainModel& model,
                          std::function<void(const std::string&)> onPick, QWidget* parent = nullptr);
    ~ShortcutsActionEditor() override;

    // What shows now: the rows, the refresh button and the filter field, each only when shown.
    const std::vector<QAbstractButton*>& rows() const { return rows_; }
    MainIconButton* refreshButton() const { return refreshButton_; }
    // The way to the Shortcuts folder, shown while the list is empty.
    PillButton* openFolderButton() const { return openFolder_; }
    SearchField* filterField() const { return filter_; }
    // The loading line or the empty line's text; empty while rows show.
    QString statusText() const { return statusText_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void refreshRows();
    MainIconButton* makeRefreshButton(QWidget* parent);

    std::optional<std::string> current_;
    MainModel& model_;
    std::function<void(const std::string&)> onPick_;
    std::string query_;
    std::unique_ptr<Subscription> loadWatch_;
    QWidget* content_ = nullptr;
    QWidget* list_ = nullptr;
    std::vector<QAbstractButton*> rows_;
    MainIconButton* refreshButton_ = nullptr;
    PillButton* openFolder_ = nullptr;
    SearchField* filter_ = nullptr;
    QString statusText_;
    bool hasAppeared_ = false;
};

} // namespace kestrune
