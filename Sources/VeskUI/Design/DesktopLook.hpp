#pragma once

#include "VeskUI/Design/ThemeTones.hpp"

#include <functional>

namespace kestrune {

// What the desktop says about its own look: light or dark, and its accent colour.
class DesktopLook {
public:
    struct Reading {
        ThemeScheme scheme = ThemeScheme::light;
        RGBColor accent = fallbackAccent;
        bool operator==(const Reading&) const = default;
    };
    using Listener = std::function<void(Reading)>;

    virtual ~DesktopLook() = default;
    // The look now; a desktop that says nothing reads light with the fallback accent.
    virtual Reading current() const = 0;
    // Called on the main thread whenever the desktop's look changes. One listener; a new one replaces it.
    virtual void watch(Listener listener) = 0;
};

// A desktop whose look is set by hand: tests, previews, and desktops that publish no look.
class FixedDesktopLook final : public DesktopLook {
public:
    FixedDesktopLook() = default;
    explicit FixedDesktopLook(Reading reading)
        : reading_(reading) {}

    Reading current() const override { return reading_; }
    void watch(Listener listener) override { listener_ = std::move(listener); }

    // Changes the look and tells the listener.
    void change(Reading reading) {
        reading_ = reading;
        if (listener_) {
            listener_(reading_);
        }
    }

private:
    Reading reading_;
    Listener listener_;
};

} // namespace kestrune
