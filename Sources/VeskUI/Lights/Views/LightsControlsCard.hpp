#pragma once

// Beside the effect grid, the controls of the effect in the lights store's draft: its name with the
// explanation and the writing indicator, the note when it cannot be edited, the brightness and
// speed sliders and the colour swatches. Slider steps reach the store at once and are written after
// its pause; letting go of a slider and every swatch click write at once.

#include "Platform/Values/Observable.hpp"
#include "VeskUI/Design/Views/Card.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Lights/Views/LightsChoiceButton.hpp"

#include <QWidget>
#include <functional>
#include <vector>

class QLabel;

namespace kestrune {

class LightsLabelWithInfo;
class LightsLevelSlider;
class LightsStore;

// One swatch of the colour row.
class LightColorSwatch final : public LightsChoiceButton {
    Q_OBJECT

public:
    LightColorSwatch(int colorID, const QString& name, QWidget* parent = nullptr);
    int colorID() const { return colorID_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int colorID_;
};

// The row of the eight colours; a disabled row is faded and shows no selection.
class LightColorPicker final : public QWidget {
    Q_OBJECT

public:
    LightColorPicker(std::function<void(int)> onSelect, QWidget* parent = nullptr);
    void show(int selection, bool isEnabled);
    const std::vector<LightColorSwatch*>& swatches() const { return swatches_; }

private:
    std::vector<LightColorSwatch*> swatches_;
};

// The brightness slider over the lights store, which it reads itself.
class LightsBrightnessSlider final : public QWidget {
    Q_OBJECT

public:
    explicit LightsBrightnessSlider(LightsStore& lights, QWidget* parent = nullptr);
    LightsLevelSlider* slider() const { return slider_; }

private:
    void refresh();

    LightsStore& lights_;
    LightsLevelSlider* slider_;
    std::vector<Subscription> subscriptions_;
};

class LightsControlsCard final : public Card {
    Q_OBJECT

public:
    static constexpr int width = 300;

    explicit LightsControlsCard(LightsStore& lights, QWidget* parent = nullptr);

    QLabel* title() const;
    // None while the effect can be edited.
    QLabel* note() const;
    LightsLevelSlider* brightness() const;
    LightsLevelSlider* speed() const { return speed_; }
    LightColorPicker* colors() const { return colors_; }
    // None while the effect takes a colour or has a note.
    QLabel* noColorCaption() const;
    QWidget* writingIndicator() const { return writing_; }

private:
    void refresh();

    LightsStore& lights_;
    QWidget* headerRow_;
    LightsLabelWithInfo* header_ = nullptr;
    QWidget* writing_;
    QWidget* noteRow_;
    QLabel* note_;
    LightsBrightnessSlider* brightness_;
    LightsLevelSlider* speed_;
    QWidget* colorSection_;
    QLabel* colorTitle_;
    LightColorPicker* colors_;
    QLabel* noColor_;
    std::string shownTitle_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
