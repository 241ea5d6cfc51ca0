#pragma once

// The contents of the heads-up displays: the knob's new mode, the low battery, and what dictation
// is doing. Each is a glass card drawn as one piece and read out as one sentence. A new knob or
// battery view is made for every showing and comes in as it appears; the dictation view follows
// its model.

#include "VeskRules/Battery/BatteryReading.hpp"
#include "VeskRules/Knob/KnobMode.hpp"
#include "VeskUI/Design/ThemeMetrics.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Floating/DictationHUDModel.hpp"
#include "VeskUI/Floating/Views/FloatingCard.hpp"

#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

namespace kestrune {

class AnimatedValue;

// A symbol over one or two lines of text, centred on a card that grows with a long text rather
// than wrapping it; it fades in while growing from 92 % as it comes on screen, its symbol from 70 %.
class SymbolHUDCard : public FloatingCard {
    Q_OBJECT

public:
    struct Symbol {
        std::string name;
        double size = 0;
        double frameHeight = 0;
        ToneSource tone;
    };
    struct Line {
        QString text;
        Theme::TextStyle style;
        ToneSource tone;
    };

    ~SymbolHUDCard() override;
    QSize sizeHint() const override;
    // The lines as drawn, top first.
    QStringList texts() const;
    const std::string& symbolName() const { return symbol_.name; }
    // 0 before the card came on screen, 1 once its entrance is over.
    double entrance() const;

protected:
    SymbolHUDCard(Symbol symbol, std::vector<Line> lines, double lineSpacing, QSizeF minimumCard,
                  QWidget* parent);
    void showEvent(QShowEvent* event) override;
    void paintContent(QPainter& painter) override;

private:
    QSizeF contentSize() const;
    void presentEntrance();

    Symbol symbol_;
    std::vector<Line> lines_;
    double lineSpacing_;
    QSizeF minimumCard_;
    std::unique_ptr<AnimatedValue> entrance_;
    bool hasAppeared_ = false;
};

class KnobHUDView final : public SymbolHUDCard {
    Q_OBJECT

public:
    explicit KnobHUDView(const KnobMode& mode, QWidget* parent = nullptr);
};

class BatteryHUDView final : public SymbolHUDCard {
    Q_OBJECT

public:
    explicit BatteryHUDView(const BatteryReading& reading, QWidget* parent = nullptr);
};

// The phase's glyph beside the heading and up to six lines of detail, and while the microphone
// listens a ring around the glyph and a meter of the level. The card is as tall as its text asks,
// at the top of the view.
class DictationHUDView final : public FloatingCard {
    Q_OBJECT

public:
    // The panel's width: the card's 392 and the margin on both sides.
    static constexpr double panelWidth = 452;

    explicit DictationHUDView(DictationHUDModel& model, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // The heading and detail as drawn, a line each.
    QStringList shownLines() const;

protected:
    void paintContent(QPainter& painter) override;

private:
    struct Layout;
    Layout layout() const;
    void present(const DictationState& state);

    DictationState state_;
    std::unique_ptr<AnimatedValue> level_;
    std::shared_ptr<Subscription> subscription_;
};

} // namespace kestrune
