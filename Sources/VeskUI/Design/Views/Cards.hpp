#pragma once

// The settings area's building blocks and the sheet pieces: pill buttons, symbol tiles, section
// cards with their rows and dividers, the sheet header and the picker popover's content.

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QFontMetricsF;
class QPainter;
class QLabel;
class QVBoxLayout;

namespace kestrune {

class IconButton;
class LazyList;
class LazyRowsModel;
class SearchField;

// A capsule button: plain (a quiet fill and a thin border) or prominent (accent fill and glow).
class PillButton final : public ControlButton {
    Q_OBJECT

public:
    PillButton(QString title, bool isProminent, QWidget* parent = nullptr);
    void setTint(std::optional<Tone> tint);
    void setDestructive(bool isDestructive);
    void setControlSize(ControlSize size);
    // A symbol beside the title, 8 pt from it, in the title's colour.
    enum class SymbolPlace { leading, trailing };
    void setSymbol(std::string symbolName, SymbolPlace place);
    const std::string& symbolName() const { return symbolName_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double symbolWidth(const QFontMetricsF& text) const;

    bool isProminent_;
    std::string symbolName_;
    SymbolPlace symbolPlace_ = SymbolPlace::leading;
    bool isDestructive_ = false;
    std::optional<Tone> tint_;
    ControlSize size_ = ControlSize::regular;
};

// A symbol in one colour on a rounded square washed with it.
class SymbolTile final : public QWidget {
    Q_OBJECT

public:
    SymbolTile(std::string symbolName, Tone tint, double size, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbolName_;
    Tone tint_;
    double size_;
};

// The symbol tile's drawing in a square.
void paintSymbolTile(QPainter& painter, const QRectF& bounds, std::string_view symbolName, const Tone& tint);

// Whether a page shows the headings of the cards inside it; set on an ancestor.
void setShowsSectionHeadings(QWidget* page, bool shows);
bool showsSectionHeadings(const QWidget* widget);
// Whether the click now extends a selection: Shift, or Ctrl (which plays ⌘'s part here), is held.
bool extendsSelection();

// The rows of one section on a card, under an optional heading with an optional info button.
class SectionCard final : public QWidget {
    Q_OBJECT

public:
    SectionCard(std::optional<QString> title, std::optional<QString> info, QWidget* parent = nullptr);
    void addRow(QWidget* row);
    // Shown only when the card has a title and its page shows headings.
    bool isHeadingShown() const;
    void refreshHeading();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* heading_ = nullptr;
    QVBoxLayout* rows_;
};

// A settings row: a symbol tile, a title with an optional subtitle and info, and a trailing control.
class SectionRow final : public QWidget {
    Q_OBJECT

public:
    SectionRow(std::string symbolName, Tone tint, QString title, std::optional<QString> subtitle,
               std::optional<QString> info, QWidget* trailing, QWidget* parent = nullptr);
};

// A row of a list that lights up while the pointer is over it: a rounded rectangle, or a capsule,
// filled with the hover fill then and with its resting fill otherwise (none leaves it clear),
// outlined with a hairline when asked.
class HoverRow : public QWidget {
    Q_OBJECT

public:
    struct Look {
        // None draws a capsule.
        std::optional<double> cornerRadius;
        ToneSource restingFill = nullptr;
        bool isOutlined = false;
    };

    explicit HoverRow(Look look, QWidget* parent = nullptr);
    bool isHovering() const { return isHovering_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
    bool isHovering_ = false;
};

// The part of a hover row that takes its click: it draws nothing, the row lights up for it, and it
// is as large as what it holds.
class HoverRowButton final : public ControlButton {
    Q_OBJECT

public:
    using ControlButton::ControlButton;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The hairline between rows, starting where the rows' texts start.
class RowDivider final : public QWidget {
    Q_OBJECT

public:
    explicit RowDivider(QWidget* parent = nullptr);
};

// A sheet's title row with a close button that also answers Escape.
class SheetHeader final : public QWidget {
    Q_OBJECT

public:
    SheetHeader(QString title, std::function<void()> onClose, QWidget* accessory = nullptr,
                QWidget* parent = nullptr);
    IconButton* closeButton() const { return close_; }

private:
    IconButton* close_;
};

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
