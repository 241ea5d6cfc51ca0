#pragma once

// The window every heads-up display and the key guide float in: frameless, above other windows,
// on every workspace, never taking the keyboard focus, letting clicks through to what lies
// below, faded in and out rather than closed. Translucent where the desktop composites windows;
// elsewhere opaque, cut to the shape of its card. Made once and reused; main thread only.
//
// A Wayland compositor focuses every new window, whatever its hints say: there the panel draws
// itself into a picture at its screen's device-pixel ratio, faded as its window would be, and
// hands it to a heads-up surface that takes no focus. Its window stands in wherever the desktop
// refuses such a surface.

#include "Kestrune/Floating/HeadsUpSurfaceFactory.hpp"
#include "Platform/Values/Rect.hpp"
#include "VeskUI/Design/Views/OutlinedWindow.hpp"

#include <chrono>
#include <functional>
#include <memory>

class QVariantAnimation;

namespace kestrune {

class HeadsUpPanel final : public OutlinedWindow {
    Q_OBJECT

public:
    explicit HeadsUpPanel(HeadsUpSurfaceFactory surfaces = {});
    ~HeadsUpPanel() override;

    // Replaces the content; the old one is deleted. The panel takes the content's size.
    void setContent(std::unique_ptr<QWidget> content);
    QWidget* content() const { return content_; }
    // The size the content asks for.
    QSize fittingSize() const;

    void place(const Rect& frame);
    // Called when the content comes to ask for another size while it is shown, so that the owner
    // can place the panel again.
    void setRefit(std::function<void()> refit) { refit_ = std::move(refit); }

    // The alpha the panel shows or is fading to: a fade counts as done from its start.
    double alpha() const { return alpha_; }
    // The alpha it is drawn with now, on its way there during a fade.
    double opacity() const { return opacity_; }
    void setAlpha(double alpha);
    void fadeTo(double alpha, std::chrono::milliseconds duration);

    // Shows the panel above other windows without activating anything.
    void orderFront();
    void orderOut();
    bool isOnScreen() const { return isVisible() || onSurface_; }
    // Shown through a heads-up surface rather than the window.
    bool isOnSurface() const { return onSurface_; }

    // The panel as its surface shows it, at `ratio` device pixels per logical pixel, unfaded.
    OverlayImage picture(double ratio);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The card, so that the shadow margin does not show as a box where the panel is opaque.
    QPainterPath outline() const override;

private:
    // Hands the panel's picture to its surface; false when the surface refused it.
    bool present();
    // While on the surface: draws the panel there again (when its content asks to be painted), or
    // shows the window where the surface is refused.
    void refresh();
    void useWindow();
    // The content fills the panel.
    void fitContent();
    void applyAlpha(double alpha);

    HeadsUpSurfaceFactory surfaces_;
    std::unique_ptr<HeadsUpSurface> surface_;
    bool onSurface_ = false;
    Rect frame_;
    OverlayImage shown_;
    QWidget* content_ = nullptr;
    std::function<void()> refit_;
    QVariantAnimation* fade_;
    double alpha_ = 1;
    double opacity_ = 1;
};

} // namespace kestrune
