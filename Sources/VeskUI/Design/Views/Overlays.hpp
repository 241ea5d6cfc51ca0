#pragma once

// What opens over a window: a popup anchored to a control, a confirmation that holds only its
// window, and a list that makes its rows as they scroll into view.

#include "VeskUI/Design/Views/OutlinedWindow.hpp"
#include "VeskUI/Design/Views/WindowSheet.hpp"

#include <QAbstractListModel>
#include <QListView>
#include <functional>

class QLabel;
class QPushButton;

namespace kestrune {

// A popup that opens under a control and closes on a click outside it. The arrow keys down and up
// move among its controls, as Tab does, from the first: a menu is entered as it is read.
class AnchoredPopup : public OutlinedWindow {
    Q_OBJECT

public:
    explicit AnchoredPopup(QWidget* anchor);
    // Opens, or closes when open.
    void toggle();
    // Opens and, unless a control inside has the focus already, gives it to the first text field
    // (a search, a name), else to the first control: what is typed or pressed next acts there.
    void showAtAnchor();
    // The same choice again, for content that was made anew while the popup stays open.
    void focusFirstControl();
    // Opens on `content` for this one opening: the content, and whatever the user left in it, goes
    // once the popup has closed.
    void showContent(QWidget* content);
    // What `showContent` shows; none while closed.
    QWidget* content() const { return content_; }
    QWidget* anchor() const { return anchor_; }

signals:
    void closed();

protected:
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    QPainterPath outline() const override;

private:
    QWidget* anchor_;
    QWidget* content_ = nullptr;
};

// A question that blocks its window, not the whole application; the answer arrives once.
class WindowConfirmation : public WindowSheet {
    Q_OBJECT

public:
    struct Texts {
        QString title;
        QString message;
        QString confirm;
        QString cancel;
        bool isDestructive = false;
    };
    WindowConfirmation(QWidget* window, const Texts& texts);
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }

signals:
    void answered(bool confirmed);

private:
    QPushButton* confirm_;
    QPushButton* cancel_;
};

// Rows made on demand, a batch at a time as the list scrolls: long lists of apps open at once.
class LazyRowsModel : public QAbstractListModel {
    Q_OBJECT

public:
    // The text of a row for a role; called only for rows that are shown.
    using RowData = std::function<QVariant(int row, int role)>;
    LazyRowsModel(int totalRows, RowData rowData, int batch = 64, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    int total_;
    int loaded_;
    int batch_;
    RowData rowData_;
};

// A list of uniform rows over a lazy model.
class LazyList : public QListView {
    Q_OBJECT

public:
    explicit LazyList(QWidget* parent = nullptr);
};

} // namespace kestrune
