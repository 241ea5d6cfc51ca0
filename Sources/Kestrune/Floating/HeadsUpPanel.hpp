#pragma once

// The window every heads-up display and the key guide float in: frameless, above other windows,
// on every workspace, never taking the keyboard focus, letting clicks through to what lies
// below, faded in and out rather than closed. Translucent where the desktop composites windows;
// elsewhere opaque, cut to the shape of its card. Made once and reused; main thread only.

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
    HeadsUpPanel();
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
    void setAlpha(double alpha);
    void fadeTo(double alpha, std::chrono::milliseconds duration);

    // Shows the panel above other windows without activating anything.
    void orderFront();
    void orderOut();
    bool isOnScreen() const { return isVisible(); }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The card, so that the shadow margin does not show as a box where the panel is opaque.
    QPainterPath outline() const override;

private:
    QWidget* content_ = nullptr;
    std::function<void()> refit_;
    QVariantAnimation* fade_;
    double alpha_ = 1;
};

} // namespace kestrune
