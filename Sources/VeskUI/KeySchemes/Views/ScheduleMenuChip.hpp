#pragma once

// The capsule that opens a menu of names: the shown name with an up-down chevron, read out with the
// name as its value. The time band row's scheme, the timeline's day and the time bands panel's
// profile are chosen with it; the entry in force carries no mark.

#include "VeskUI/Design/Views/Kit.hpp"

#include <QStringList>
#include <functional>

class QMenu;

namespace kestrune {

class ScheduleMenuChip final : public ControlButton {
    Q_OBJECT

public:
    struct Look {
        double height = 22;
        double padding = 8;
        Theme::TextStyle font = Theme::Typography::footnote;
        double chevronSize = 8;
        ToneSource fill = nullptr;
        double fillOpacity = 1;
        ToneSource border = nullptr;
        double borderOpacity = 1;
    };

    ScheduleMenuChip(const Look& look, const QString& accessibleName, QWidget* parent = nullptr);
    // Names from outside are shown as written: an "&" in them is no mnemonic.
    void setEntries(const QStringList& titles, std::function<void(int)> chosen);
    void setTitle(const QString& title);
    const QString& title() const { return title_; }
    QMenu* menu() const { return menu_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;

    Look look_;
    QString title_;
    QMenu* menu_;
};

} // namespace kestrune
