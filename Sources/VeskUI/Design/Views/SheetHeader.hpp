#pragma once

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Views/IconButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>
#include <functional>

namespace kestrune {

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

} // namespace kestrune
