#pragma once

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

namespace kestrune {

// The round icon of a panel tile: lit (accent disc and glow) or not; a diagram replaces the symbol.
class PanelTileIcon final : public QWidget {
    Q_OBJECT

public:
    PanelTileIcon(std::string symbolName, std::optional<WindowDiagramSpec> diagram, bool isActive,
                  double size, double symbolSize, QWidget* parent = nullptr);
    void setActive(bool isActive);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbolName_;
    std::optional<WindowDiagramSpec> diagram_;
    bool isActive_;
    double size_;
    double symbolSize_;
};

// The square captioned button of the side panels.
class PanelTile final : public ControlButton {
    Q_OBJECT

public:
    struct Content {
        std::string symbolName = {};
        std::optional<WindowDiagramSpec> diagram = std::nullopt;
        QString caption = {};
        std::optional<QString> label = std::nullopt;
        bool isActive = false;
        bool isSelected = false;
        bool isFaint = false;
        std::optional<long long> number = std::nullopt;
        bool needsAccessibility = false;
        // Why the desktop in use cannot do the tile's function, as a press would say it: the tile
        // is drawn faint with a mark, and its help text says so in place of what it needs.
        std::optional<QString> refusal = std::nullopt;
    };
    // Without an action the tile is a picture: it takes no presses and shows no hover.
    PanelTile(Content content, std::function<void()> action, QWidget* parent = nullptr);
    // The tooltip and the accessibility text.
    QString helpText() const;
    // Lights the tile, or puts it out, where it stands.
    void setActive(bool isActive);
    bool isActive() const { return content_.isActive; }
    const Content& content() const { return content_; }
    QSize sizeHint() const override { return {92, 94}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    Content content_;
    bool isButton_;
    PanelTileIcon* icon_;
};

} // namespace kestrune
