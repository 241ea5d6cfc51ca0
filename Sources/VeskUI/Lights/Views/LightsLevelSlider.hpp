#pragma once

// The stepped slider of the lights controls: its title with the value as text, the slider between
// two symbols, and an optional caption. It keeps no value of its own: every step goes to `onChange`
// and the caller shows what it then holds; letting go, and every keyboard or wheel step, goes to
// `onCommit` as well.

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QSlider;

namespace kestrune {

class LightsLevelSlider final : public QWidget {
    Q_OBJECT

public:
    // What the slider shows; it changes as the caller's value does.
    struct Shown {
        std::string valueText;
        int value = 0;
        bool isEnabled = true;
        std::optional<std::string> caption;
    };

    LightsLevelSlider(const std::string& title, int lower, int upper, const std::string& lowSymbol,
                      const std::string& highSymbol, std::function<void(int)> onChange,
                      std::function<void()> onCommit, QWidget* parent = nullptr);

    void show(const Shown& shown);
    QSlider* slider() const { return slider_; }
    QLabel* valueLabel() const { return value_; }
    // None without a caption.
    QLabel* caption() const;

private:
    QLabel* value_;
    QSlider* slider_;
    QLabel* caption_;
    std::function<void(int)> onChange_;
    std::function<void()> onCommit_;
};

} // namespace kestrune
