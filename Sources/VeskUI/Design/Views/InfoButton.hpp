#pragma once

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>
#include <string_view>

namespace kestrune {

class AnchoredPopup;

// How an info button is read out and draws its symbol and text; the kit's own by default.
struct InfoButtonLook {
    std::string_view accessibleName = "Saiba mais"; // translated
    Theme::TextStyle textStyle = Theme::Typography::caption;
    int textWidth = 250;
    double symbolSize = 15;
};

// A small info symbol: its text as a tooltip, and in a popover below it on a click.
class InfoButton final : public ControlButton {
    Q_OBJECT

public:
    explicit InfoButton(QString text, QWidget* parent = nullptr, const InfoButtonLook& look = {});
    // Read out as more on `subject` (the title of what it explains), so that the info buttons of a
    // page each have a name of their own.
    void nameAfter(const QString& subject);
    bool isShowing() const;
    AnchoredPopup* popover() const { return popover_; }
    QSize sizeHint() const override { return {22, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AnchoredPopup* popover_;
    double symbolSize_;
};

} // namespace kestrune
