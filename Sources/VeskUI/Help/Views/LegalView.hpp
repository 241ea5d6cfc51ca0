#pragma once

// The legal notices as a sheet: a title bar whose close button also answers Escape, and one card
// with a row per notice.

#include <QWidget>
#include <functional>
#include <vector>

namespace kestrune {

class SheetHeader;

class LegalView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int sheetWidth = 480;

    // `onClose` runs when the user closes the sheet; the view never closes itself.
    explicit LegalView(std::function<void()> onClose, QWidget* parent = nullptr);
    SheetHeader* header() const { return header_; }
    // One per notice, in their order.
    const std::vector<QWidget*>& rows() const { return rows_; }

private:
    SheetHeader* header_;
    std::vector<QWidget*> rows_;
};

} // namespace kestrune
