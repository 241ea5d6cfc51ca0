#pragma once

// The effects tab's grid of the effects the keyboard offers: the one in use is marked, the per-key
// card spins while key colours are written, the card under the pointer is previewed on the drawn
// keyboard, and a click writes an effect at once, or the key colours for the per-key effect. Under
// the grid, after the per-key effect was chosen with no key colour, the hint to paint keys first.

#include "Platform/Values/Observable.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Lights/LightEffectCards.hpp"
#include "VeskUI/Lights/Views/LightsChoiceButton.hpp"

#include <QWidget>
#include <functional>
#include <vector>

class QLabel;

namespace kestrune {

class KeyLightsStore;
class LightEffectCardButton;

class LightEffectGrid final : public QWidget {
    Q_OBJECT

public:
    explicit LightEffectGrid(KeyLightsStore& keyLights, QWidget* parent = nullptr);

    const std::vector<LightEffectCardButton*>& cards() const { return buttons_; }
    QLabel* hint() const { return hint_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    void choose(const LightEffectInfo& effect);
    void place();
    int columnsFor(int width) const;
    double cellWidthFor(int width) const;
    int cardHeightFor(double cellWidth) const;
    int columnMinimumFor(const std::vector<LightEffectCard>& cards) const;

    KeyLightsStore& keyLights_;
    std::vector<LightEffectCard> shown_;
    int columnMinimum_ = 0;
    std::vector<LightEffectCardButton*> buttons_;
    QLabel* hint_;
    std::vector<Subscription> subscriptions_;
};

// One effect's card: its symbol, or a spinner while it works, over its name.
class LightEffectCardButton final : public LightsChoiceButton {
    Q_OBJECT

public:
    LightEffectCardButton(LightEffectCard card, std::function<void(bool)> onHover, QWidget* parent = nullptr);

    const LightEffectCard& card() const { return card_; }
    void setCard(const LightEffectCard& card);
    // The name as the card draws it at a width: whole on one line, else wrapped on two, always in
    // the type of its neighbours.
    FittedLines nameLinesAt(double width) const;
    FittedLines shownName() const;
    // The card's height at a width: taller by a line when its name wraps.
    static int heightFor(int nameLines);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QFont nameFont() const;

    LightEffectCard card_;
    std::function<void(bool)> onHover_;
    QWidget* spinner_;
};

} // namespace kestrune
