#pragma once

// The main window's shared pieces: the window diagram, the panel tile and its icon, the segmented
// control, colour swatches, the search field on its field surface, the notice surface, and the
// strip that scrolls sideways.

#include "VeskRules/Appearance/RGBColor.hpp"
#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QScrollArea>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QGraphicsOpacityEffect;
class QLineEdit;

namespace kestrune {

// A tiny screen with the region a window command gives the window, and the side it is thrown to.
class WindowDiagram final : public QWidget {
    Q_OBJECT

public:
    WindowDiagram(WindowDiagramSpec spec, bool isActive, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {26, 18}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WindowDiagramSpec spec_;
    bool isActive_;
};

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

// A row of capsule segments, each a symbol and optionally a title; the one equal to the selection is
// highlighted and a press writes its value.
class SegmentedControl final : public QWidget {
    Q_OBJECT

public:
    struct Option {
        std::string value;
        QString title;
        std::string symbolName;
    };
    enum class Size { regular, navigation };
    SegmentedControl(std::vector<Option> options, std::string selection, bool showsTitles,
                     std::optional<double> segmentWidth, Size size,
                     std::function<void(const std::string&)> onSelect, QWidget* parent = nullptr);
    void setSelection(std::string selection);
    const std::string& selection() const { return selection_; }
    const std::vector<ControlButton*>& segments() const { return segments_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<Option> options_;
    std::string selection_;
    Size size_;
    std::vector<ControlButton*> segments_;
};

// What a colour swatch stands for.
struct SwatchKind {
    enum class Kind { color, desktopAccent, off };
    Kind kind = Kind::off;
    RGBColor color{0};
    static SwatchKind of(RGBColor color) { return {Kind::color, color}; }
    static SwatchKind desktopAccent() { return {Kind::desktopAccent, RGBColor(0)}; }
    static SwatchKind off() { return {Kind::off, RGBColor(0)}; }
    bool operator==(const SwatchKind& other) const {
        return kind == other.kind && (kind != Kind::color || color == other.color);
    }
};

// A round colour choice; the one in force carries an accent ring.
class ColorSwatch final : public ControlButton {
    Q_OBJECT

public:
    ColorSwatch(SwatchKind kind, bool isSelected, QString title, QWidget* parent = nullptr);
    void setSelected(bool isSelected);
    // Where the desktop's accent comes from; the fallback accent until set.
    static void setDesktopAccent(std::function<RGBColor()> accent);
    static RGBColor desktopAccent();
    QSize sizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SwatchKind kind_;
    bool isSelected_;
};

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
    SwatchRow(std::vector<Choice> choices, RGBColor custom, std::function<void(RGBColor)> onCustom,
              bool wraps, QWidget* parent = nullptr, WellMode wellMode = WellMode::final);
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

// The rounded, filled and bordered background of one-line fields; invalid or lit changes the border.
class FieldSurface : public QWidget {
    Q_OBJECT

public:
    explicit FieldSurface(QWidget* parent = nullptr);
    void setInvalid(bool isInvalid);
    bool isInvalid() const { return isInvalid_; }
    void setLit(bool isLit);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool isInvalid_ = false;
    bool isLit_ = false;
};

// A line editor drawn on a field surface: no frame or background of its own, the style's font,
// and the theme's tones for its text and prompt.
void styleFieldEditor(QLineEdit* editor, const Theme::TextStyle& style);

// The one-line search box: magnifier, text and a clear button while there is text.
class SearchField final : public FieldSurface {
    Q_OBJECT

public:
    SearchField(QString prompt, std::function<void()> onSubmit, QWidget* parent = nullptr);
    QLineEdit* editor() const { return editor_; }
    QWidget* clearButton() const { return clear_; }

signals:
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLineEdit* editor_;
    QWidget* clear_;
};

// The raised card the main window's notices sit on, with a warning rim.
class NoticeSurface final : public QWidget {
    Q_OBJECT

public:
    // The room the card leaves around itself for its shadow, which falls below it.
    static constexpr QMargins shadowRoom{10, 4, 10, 14};

    explicit NoticeSurface(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The warning symbol that leads a notice.
class NoticeIcon final : public QWidget {
    Q_OBJECT

public:
    explicit NoticeIcon(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {18, 18}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A row that scrolls sideways without a bar, on its host's surface. A mouse wheel turned up or
// down scrolls it too, since most wheels have no sideways axis; at either end the turn goes on to
// the host. Where the row goes on past an edge it fades out towards that edge, so that the strip
// never ends in a cut through an item.
class SidewaysStrip : public QScrollArea {
    Q_OBJECT

public:
    static constexpr double edgeFadeWidth = 28;

    explicit SidewaysStrip(QWidget* parent = nullptr);
    // Whether the row fades out at its leading and at its trailing edge now.
    bool fadesLeadingEdge() const;
    bool fadesTrailingEdge() const;
    // Where the strip must scroll to show an item of its row whole and clear of the fades; none
    // when it shows so already.
    std::optional<int> offsetShowing(const QWidget* item) const;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshEdgeFade();

    QGraphicsOpacityEffect* edgeFade_;
};

} // namespace kestrune
