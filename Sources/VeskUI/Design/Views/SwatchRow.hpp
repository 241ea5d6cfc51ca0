#pragma once

#include "VeskRules/Appearance/RGBColor.hpp"
#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Views/ColorSwatch.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace kestrune {

// Swatches in a row or a wrapping grid, closed by a well for any other colour.
class SwatchRow final : public QWidget {
    Q_OBJECT

public:
    struct Choice {
        SwatchKind kind;
        QString title;
        bool isSelected = false;
        std::function<void()> action;
    };
    // A final well reports the colour the user settles on in its dialog; a live one reports every
    // colour its dialog passes through, the dialog staying open beside the window until closed.
    enum class WellMode { final, live };
    // `wellName` names the well for the reader and titles its dialog: several wells may show at
    // once, each saying what it colours (`otherColourFor`).
    SwatchRow(std::vector<Choice> choices, RGBColor custom, std::function<void(RGBColor)> onCustom,
              bool wraps, const QString& wellName, QWidget* parent = nullptr,
              WellMode wellMode = WellMode::final);
    // "Outra cor: <what it colours>", in the language in force.
    static QString otherColourFor(const QString& subject);
    QWidget* well() const { return well_; }
    const std::vector<ColorSwatch*>& swatches() const { return swatches_; }
    // What the well does when the user has picked a colour.
    void pickCustom(RGBColor colour);
    // For an owner that keeps the row while its choice changes: the ring on the swatch at
    // `index` alone (none without one), and the colour the well shows and opens its dialog on.
    void showSelection(std::optional<std::size_t> index);
    void showCustom(RGBColor colour);

private:
    QWidget* well_;
    std::vector<ColorSwatch*> swatches_;
    std::function<void(RGBColor)> onCustom_;
};

} // namespace kestrune
