#pragma once

// What the lights panel shows in place of its sections while the lighting is read, while the
// keyboard is away, or after a read or write failed; with a button to read again when asked for.

#include "VeskUI/Lights/LightsScreenState.hpp"

#include <QWidget>
#include <functional>

class QLabel;

namespace kestrune {

class MainIconButton;

class LightsStateView final : public QWidget {
    Q_OBJECT

public:
    // `ready` shows as `loading`. Without `retry` there is no button.
    LightsStateView(const LightsScreenState& state, std::function<void()> retry, QWidget* parent = nullptr);

    // The spinner or the symbol.
    QWidget* symbol() const { return symbol_; }
    QLabel* title() const { return title_; }
    // None while loading.
    QLabel* detail() const { return detail_; }
    // None without a retry action.
    MainIconButton* retryButton() const { return retry_; }

private:
    QWidget* symbol_;
    QLabel* title_;
    QLabel* detail_ = nullptr;
    MainIconButton* retry_ = nullptr;
};

} // namespace kestrune
