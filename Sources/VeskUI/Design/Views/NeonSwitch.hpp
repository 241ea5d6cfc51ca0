#pragma once

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>

namespace kestrune {

// The on/off switch: a capsule filled with the accent when on, glowing when the theme glows.
class NeonSwitch final : public ControlButton {
    Q_OBJECT

public:
    NeonSwitch(QString label, bool showsLabel, QWidget* parent = nullptr);
    void setSmall(bool small);
    bool isSmall() const { return small_; }
    // Where the knob is drawn, from 0 (off) to 1 (on); it follows with the quick spring.
    double knobPosition() const { return knob_.value(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    QString label_;
    bool showsLabel_;
    bool small_ = false;
    AnimatedValue knob_;
};

} // namespace kestrune
