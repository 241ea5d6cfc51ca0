#pragma once

// The application's status as a lamp and its title, for the places that show it in a line.

#include "VeskUI/Services/StatusPresentation.hpp"

#include <QWidget>

class QLabel;

namespace kestrune {

class StatusLamp;

// The lamp and the title of a summary, in the current language.
class StatusBadge final : public QWidget {
    Q_OBJECT

public:
    explicit StatusBadge(AppStatus::Summary summary, QWidget* parent = nullptr);
    StatusLamp* lamp() const { return lamp_; }
    QString title() const;

private:
    StatusLamp* lamp_;
    QLabel* title_;
};

} // namespace kestrune
