/*
 * Declares a button that holds the last known combination beside a live recording, and draws its
 * text and accessible name from the two.
 */
#pragma once

#include "VeskUI/Design/ShortcutRecording.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>
#include <optional>

namespace kestrune {

// Shows a key combination and records a new one from the keyboard when clicked.
class ShortcutRecorderField final : public ControlButton {
    Q_OBJECT

public:
    ShortcutRecorderField(std::optional<KeyCombo> combo, QString placeholder,
                          std::function<void(KeyCombo)> onRecord, KeyEventTaps& taps,
                          QWidget* parent = nullptr);
    ~ShortcutRecorderField() override;
    void setCombo(std::optional<KeyCombo> combo);
    const ShortcutRecording& recording() const { return recording_; }
    // The text shown now.
    QString shownText() const;
    QSize sizeHint() const override { return {200, 34}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refreshAccessibility();

    // Both an empty optional and a default KeyCombo mean that no shortcut is set.
    std::optional<KeyCombo> combo_;
    QString placeholder_;
    std::function<void(KeyCombo)> onRecord_;
    // Declared last, so it is destroyed first, while the callback and the combination are still
    // there.
    ShortcutRecording recording_;
};

} // namespace kestrune
