/*
 * Declares a Qt layout whose height depends on its width: spacings and centring are taken at
 * construction, and Qt asks heightForWidth for the height at a given width.
 */
#pragma once

#include "Platform/Values/Rect.hpp"

#include <QLayout>
#include <QWidget>

namespace kestrune {

// Lays items left to right and wraps them like words; lines may be centred.
class FlowLayout final : public QLayout {
public:
    FlowLayout(double spacing, double lineSpacing, bool isCentered, QWidget* parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    Qt::Orientations expandingDirections() const override { return {}; }

private:
    // Being const, it can work out the rectangles for a trial width without changing the list of
    // items.
    std::vector<Rect> arrange(double width) const;

    std::vector<QLayoutItem*> items_;
    double spacing_;
    double lineSpacing_;
    bool isCentered_;
};

} // namespace kestrune
