#pragma once

// The drawn pieces every window is made of: the card, the hairlines, the window backdrop, the
// callout, the flow layout, the status lamp, the app icon, and the shortcut field.

#include "Platform/Rect.hpp"
#include "VeskUI/Design/ShortcutRecording.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;

namespace kestrune {

// Content on a card: the surface tone at the card's opacity, a soft shadow and a light edge.
class Card : public QWidget {
    Q_OBJECT

public:
    explicit Card(double padding, QWidget* parent = nullptr, double radius = Theme::Radius::card);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double radius_;
};

// A separator line one logical pixel thick: across when horizontal, upright when vertical.
class Hairline final : public QWidget {
    Q_OBJECT

public:
    explicit Hairline(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The window's background: the backdrop gradient and, when the theme glows, the accent's haze.
class WindowBackdrop final : public QWidget {
    Q_OBJECT

public:
    explicit WindowBackdrop(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A tinted box with a symbol, a sentence that wraps, and room for controls at its end.
class Callout final : public QWidget {
    Q_OBJECT

public:
    Callout(std::string symbolName, Tone tint, QString title, QWidget* trailing = nullptr,
            QWidget* parent = nullptr);
    QWidget* trailing() const { return trailing_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbolName_;
    Tone tint_;
    QWidget* trailing_;
};

// Lays items left to right and wraps them like words; lines may be centred.
class FlowLayout final : public QLayout {
public:
    FlowLayout(double spacing, double lineSpacing, bool isCentered, QWidget* parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    Qt::Orientations expandingDirections() const override { return {}; }

private:
    std::vector<Rect> arrange(double width) const;

    std::vector<QLayoutItem*> items_;
    double spacing_;
    double lineSpacing_;
    bool isCentered_;
};

// A round lamp in a colour, glowing when lit.
class StatusLamp final : public QWidget {
    Q_OBJECT

public:
    StatusLamp(Tone colour, double size, bool isLit, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Tone colour_;
    double size_;
    bool isLit_;
};

// The application's own icon at a size, with an optional glow; it takes exactly size × size. The
// icon is drawn larger than that and glows past it, so both are drawn on a sibling over the parent
// that reaches past the view's edges, where the view's own bounds would cut them.
class AppIconView final : public QWidget {
    Q_OBJECT

public:
    AppIconView(double size, bool glows, QWidget* parent = nullptr);
    ~AppIconView() override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;

private:
    class Drawing;

    void placeDrawing();

    double size_;
    bool glows_;
    QPointer<QWidget> drawing_;
};

// The key events of the application's windows, for the shortcut field's recordings.
class ApplicationKeyTaps final : public KeyEventTaps {
public:
    std::unique_ptr<Tap> tap(Handler handler) override;
};

// The keyboard's virtual key code of a key Qt reports; none for a key that has none.
std::optional<std::uint16_t> virtualKeyCode(int qtKey);
// Ctrl plays the part of ⌘ on this desktop (combinations with ⌘ are sent as Ctrl), Alt of ⌥.
Modifiers modifiersOf(Qt::KeyboardModifiers modifiers);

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

    std::optional<KeyCombo> combo_;
    QString placeholder_;
    std::function<void(KeyCombo)> onRecord_;
    ShortcutRecording recording_;
};

} // namespace kestrune
