#pragma once

// The grid of preset cards. Each card is painted by a delegate from texts made once when the gallery
// changes: the kind tag and the key chips at the top, the mark, the name and the subtitle at the
// bottom. Columns are 220 to 320 points wide, as many as the width takes; a card is 96 points high.
// A click, Return or Space on a card opens it. Each card is one element for assistive technologies.

#include "VeskUI/Presets/PresetGalleryPresentation.hpp"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>
#include <functional>
#include <string>
#include <vector>

namespace kestrune {

// The kind tag's type: small capitals spaced a little apart, on cards and on a preset's page.
QFont presetCardTagFont();

class PresetCardModel final : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Replaces every card at once.
    void setCards(std::vector<PresetCardContent> cards);
    const std::vector<PresetCardContent>& cards() const { return cards_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<PresetCardContent> cards_;
};

struct PresetCardGeometry {
    static constexpr double height = 96;
    static constexpr double padding = 12;
    static constexpr double cornerRadius = 14;
    static constexpr double markSize = 30;
    static constexpr double minimumColumn = 220;
    static constexpr double maximumColumn = 320;
    static constexpr double spacing = 12;
    static constexpr int maxNameLines = 2;

    // How many columns a grid as wide as `width` has, and how wide a card is in it.
    static double columns(double width);
    static double columnWidth(double width);
};

class PresetCardDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit PresetCardDelegate(const PresetCardModel& model, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Lays the cards out for a width: every card is as tall as the longest name needs.
    void setCardWidth(double width);
    // The name as a card of the current width draws it: one line, or two where one does not hold it.
    QStringList nameLines(const std::string& name) const;
    double cardHeight() const;

private:
    const PresetCardModel& model_;
    double cardWidth_ = PresetCardGeometry::minimumColumn;
    int nameLineCount_ = 1;
};

class PresetGalleryView final : public QListView {
    Q_OBJECT

public:
    // `onOpen` gets the opened card's entry identifier.
    explicit PresetGalleryView(std::function<void(const std::string&)> onOpen, QWidget* parent = nullptr);
    PresetCardModel& cards() { return model_; }
    const PresetCardDelegate& cardDelegate() const { return delegate_; }
    // The card's place in the view, for tests that click it.
    QRect cardRect(int row) const;

protected:
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    void layOutColumns();
    void open(const QModelIndex& index);

    PresetCardModel model_;
    PresetCardDelegate delegate_;
    std::function<void(const std::string&)> onOpen_;
};

} // namespace kestrune
