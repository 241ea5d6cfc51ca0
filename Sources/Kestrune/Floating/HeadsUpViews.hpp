#pragma once

// The contents of the heads-up displays: the knob's new mode, the low battery, and what dictation
// is doing. Each is a glass card; a new knob or battery view is made for every showing, the
// dictation view follows its model.

#include "Kestrune/Floating/DictationHUDModel.hpp"
#include "Kestrune/Floating/FloatingCard.hpp"
#include "VeskRules/Battery/BatteryReading.hpp"
#include "VeskRules/Dictation/Dictation.hpp"
#include "VeskRules/Knob/KnobMode.hpp"
#include "VeskRules/Translation.hpp"

#include <QString>
#include <memory>
#include <string_view>

class QLabel;

namespace kestrune {

struct HeadsUpStrings {
    static constexpr std::string_view knobMode = "Modo do knob: %@";
    static constexpr std::string_view batteryLow = "Bateria do teclado fraca";
    static constexpr std::string_view batteryLeft = "%@ restantes";
    static constexpr std::string_view keyGuide = "Guia de teclas";
    static constexpr std::string_view noFrontmostApp = "Nenhum app em primeiro plano";
    static constexpr std::string_view profile = "Perfil %@";
    static constexpr std::string_view originalKnob = "Knob original";
    static constexpr std::string_view knob = "Knob";
    static constexpr std::string_view noKeysSet = "Nenhuma tecla configurada neste perfil";
    static constexpr std::string_view position = "%@ de %@";
    static TranslationTable table();
};

class KnobHUDView final : public FloatingCard {
    Q_OBJECT

public:
    explicit KnobHUDView(const KnobMode& mode, QWidget* parent = nullptr);
    QString title() const;

private:
    QLabel* title_;
};

class BatteryHUDView final : public FloatingCard {
    Q_OBJECT

public:
    explicit BatteryHUDView(const BatteryReading& reading, QWidget* parent = nullptr);
    QString title() const;
    QString subtitle() const;

private:
    QLabel* title_;
    QLabel* subtitle_;
};

class DictationHUDView final : public FloatingCard {
    Q_OBJECT

public:
    explicit DictationHUDView(DictationHUDModel& model, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QString heading() const;
    QString detail() const;

private:
    void present(const DictationState& state);

    class Glyph;
    class LevelMeter;
    Glyph* glyph_;
    QLabel* heading_;
    QLabel* detail_;
    LevelMeter* meter_;
    std::shared_ptr<Subscription> subscription_;
};

} // namespace kestrune
