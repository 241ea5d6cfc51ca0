#pragma once

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/SearchField.hpp"

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QLabel;

namespace kestrune {

class LazyList;
class LazyRowsModel;

// One choice out of a searchable list, the current ones marked. The caller draws each item's row;
// rows are made a batch at a time as the list scrolls, so a list of every installed app opens at once.
class PickerPopoverContent final : public QWidget {
    Q_OBJECT

public:
    struct Callbacks {
        std::function<std::string(std::size_t item)> searchText;
        std::function<bool(std::size_t item)> isSelected;
        std::function<void(std::size_t item)> onPick;
        std::function<QWidget*(std::size_t item)> row;
    };
    PickerPopoverContent(QString title, QString prompt, std::size_t itemCount, Callbacks callbacks,
                         QWidget* parent = nullptr);
    SearchField* search() const { return search_; }
    // The items shown now, in order.
    const std::vector<std::size_t>& shown() const { return shown_; }
    // The text shown when nothing is listed; empty while there are rows.
    QString emptyText() const;
    // How many rows have been made so far.
    std::size_t builtRowCount() const { return builtRows_; }

private:
    void refresh();
    QWidget* makeRow(std::size_t shownIndex);
    void makeRows(int first, int last);

    std::size_t itemCount_;
    Callbacks callbacks_;
    std::vector<std::string> searchTexts_;
    std::vector<std::size_t> shown_;
    SearchField* search_;
    LazyList* list_;
    LazyRowsModel* rows_ = nullptr;
    int rowHeight_ = 0;
    std::size_t builtRows_ = 0;
    QLabel* empty_;
    QWidget* emptySymbol_;
};

} // namespace kestrune
