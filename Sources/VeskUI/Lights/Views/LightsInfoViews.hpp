#pragma once

// The lights panels' titles with an optional "i" button whose popover explains them.

#include "VeskUI/Design/ThemeMetrics.hpp"

#include <QWidget>
#include <optional>
#include <string>

class QLabel;

namespace kestrune {

class InfoButton;

// The design kit's info button as the lights panels show it: read out as "Mais informações", its
// text in the body style on a wider popover.
InfoButton* lightsInfoButton(const std::string& text, QWidget* parent = nullptr);

// A one-line title and, when there is an explanation, its info button beside it. A title too long
// for the width gives way to the button and ends in "…" at a word; the button then follows the
// words shown, not the width the title was given.
class LightsLabelWithInfo final : public QWidget {
    Q_OBJECT

public:
    LightsLabelWithInfo(const std::string& title, const std::optional<std::string>& info,
                        const Theme::TextStyle& font, QWidget* parent = nullptr);
    QLabel* title() const { return title_; }
    // None without an explanation.
    InfoButton* infoButton() const { return info_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    int infoRoom() const;

    QLabel* title_;
    InfoButton* info_ = nullptr;
};

} // namespace kestrune
