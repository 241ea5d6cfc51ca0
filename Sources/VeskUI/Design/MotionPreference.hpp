#pragma once

// Whether the user asked the desktop for less motion: views that animate for their own sake (the
// keyboard's simulated lighting) then stand still. Read when a view decides, never watched.

#include "Platform/Gio/DesktopSettings.hpp"

namespace kestrune {

class MotionPreference {
public:
    virtual ~MotionPreference() = default;
    virtual bool reducesMotion() const = 0;
};

// A preference that says what it is told: tests, the design screens and desktops without one.
class FixedMotionPreference final : public MotionPreference {
public:
    explicit FixedMotionPreference(bool reduces = false)
        : reduces_(reduces) {}

    bool reducesMotion() const override { return reduces_; }
    void setReducesMotion(bool reduces) { reduces_ = reduces; }

private:
    bool reduces_;
};

// The desktop's "enable animations" switch (GNOME's, which other desktops keep in step): off means
// reduced motion. A desktop without that setting asks for nothing.
class DesktopMotionPreference final : public MotionPreference {
public:
    explicit DesktopMotionPreference(DesktopSettings::Store store = {})
        : settings_(std::move(store)) {}

    bool reducesMotion() const override;

private:
    DesktopSettings settings_;
};

} // namespace kestrune
