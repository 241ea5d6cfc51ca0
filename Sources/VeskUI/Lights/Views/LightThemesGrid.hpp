#pragma once

// The themes tab: every built-in theme as a miniature of the board with its name, sized so that all
// of them fit the space given without scrolling. A click paints the theme on the selected profile
// and schedules the key-colour write; the theme the board shows now is marked as in use.

#include "Platform/Values/Observable.hpp"
#include "VeskRules/KeyLights/KeyColor.hpp"
#include "VeskUI/Lights/ThemeGridFit.hpp"
#include "VeskUI/Lights/Views/LightsChoiceButton.hpp"

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <vector>

class QPainter;

namespace kestrune {

class KeyLightsStore;
class LightTheme;

// The miniature board: the light rows of keys as small rounded squares, the space bar four wide;
// an unlit key is black.
struct LightBoardPainting {
    static void paint(QPainter& painter, const QRectF& rect,
                      const std::function<std::optional<KeyColor>(LightKey)>& color);
};

// A miniature of any colouring, kept as a picture until its colours or size change.
class LightBoardThumbnail final : public QWidget {
    Q_OBJECT

public:
    explicit LightBoardThumbnail(BoardColorMap colors, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BoardColorMap colors_;
    std::size_t colorsHash_;
    QPixmap picture_;
};

// One theme's tile.
class LightThemeTile final : public LightsChoiceButton {
    Q_OBJECT

public:
    static constexpr int maxNameLines = 2;

    LightThemeTile(const LightTheme& theme, QWidget* parent = nullptr);
    const LightTheme& theme() const { return theme_; }
    void setActive(bool isActive);
    // The lines of name room the grid gives the tile, under its miniature.
    void setNameLines(int lines);
    // The name as drawn at the tile's width, in the tile's own type: one line, or two where one
    // does not hold it; a single word wider than the tile is made smaller instead of being cut.
    FittedLines drawnName() const;
    // Whether the name shows on one line at a tile width, in the bolder weight of the tile in use too.
    bool nameFitsOneLine(double width) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap miniature(const QSize& size) const;
    QFont nameFont(bool isActive) const;
    FittedLines nameAt(double width) const;

    const LightTheme& theme_;
    int nameRoom_ = 1;
};

class LightThemesGrid final : public QWidget {
    Q_OBJECT

public:
    explicit LightThemesGrid(KeyLightsStore& keyLights, QWidget* parent = nullptr);
    const std::vector<LightThemeTile*>& tiles() const { return tiles_; }
    const ThemeGridFit& fit() const { return fit_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void place();

    KeyLightsStore& keyLights_;
    std::vector<LightThemeTile*> tiles_;
    ThemeGridFit fit_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
