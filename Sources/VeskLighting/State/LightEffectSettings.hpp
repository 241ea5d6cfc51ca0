#pragma once

// The three numbers every lighting effect carries, as the lights panel shows and asks for them.
// Qt-free: the lights bridge uses it too.

namespace kestrune {

// Each value is clamped into its range when it is made, so a panel or a keyboard that sends a number
// outside it still gives values the keyboard accepts.
class LightEffectSettings {
public:
    struct Range {
        int lower;
        int upper;
        constexpr int clamp(int value) const { return value < lower ? lower : value > upper ? upper : value; }
        bool operator==(const Range&) const = default;
    };

    static constexpr Range brightnessRange{0, 9};
    static constexpr Range speedRange{0, 4};
    // 0 red, 1 green, 2 blue, 3 yellow, 4 magenta, 5 cyan, 6 white, 7 random.
    static constexpr Range colorRange{0, 7};

    constexpr LightEffectSettings(int brightness, int speed, int colorID)
        : brightness_(brightnessRange.clamp(brightness))
        , speed_(speedRange.clamp(speed))
        , colorID_(colorRange.clamp(colorID)) {}

    // What the panel shows when the keyboard reports no values for the current effect.
    static constexpr LightEffectSettings fallback() { return {5, 2, 0}; }

    constexpr int brightness() const { return brightness_; }
    constexpr int speed() const { return speed_; }
    constexpr int colorID() const { return colorID_; }

    constexpr LightEffectSettings settingBrightness(int value) const { return {value, speed_, colorID_}; }
    constexpr LightEffectSettings settingSpeed(int value) const { return {brightness_, value, colorID_}; }
    constexpr LightEffectSettings settingColor(int value) const { return {brightness_, speed_, value}; }

    bool operator==(const LightEffectSettings&) const = default;

private:
    int brightness_;
    int speed_;
    int colorID_;
};

} // namespace kestrune
