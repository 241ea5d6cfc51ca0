#pragma once

// Small pieces of text and symbol that keep their theme colour: a plain-text label in a text style,
// a symbol drawn at a size, and the spinning indicator of work under way.

#include "VeskUI/Design/Views/Kit.hpp"

#include <QLabel>
#include <QWidget>
#include <chrono>
#include <string>

class QTimer;

namespace kestrune {

class WidgetSight;

// Outside text is never read as rich text. The colour follows the theme.
QLabel* themedLabel(const QString& text, const Theme::TextStyle& style, ToneSource tone,
                    QWidget* owner = nullptr);
void setLabelTone(QLabel* label, ToneSource tone);
// Outside text in a tone taken once, when the label is made.
QLabel* plainLabel(const QString& text, const Theme::TextStyle& style, const Tone& tone, QWidget* owner);
// The same on one line that gives way to its neighbours, with "…" where it is cut.
QLabel* oneLineLabel(const QString& text, const Theme::TextStyle& style, ToneSource tone,
                     QWidget* owner = nullptr, Qt::TextElideMode elide = Qt::ElideRight);

// The same over as many lines as the width it is given needs, which it keeps as its minimum height
// so that a layout sized by hints alone still makes room for them.
QLabel* wrappingLabel(const QString& text, const Theme::TextStyle& style, ToneSource tone,
                      QWidget* owner = nullptr);

// One symbol of the icon font in a square of its size; invisible to assistive technologies.
class SymbolMark final : public QWidget {
    Q_OBJECT

public:
    SymbolMark(std::string symbolName, double size, ToneSource tone, QWidget* parent = nullptr);
    const std::string& symbolName() const { return symbolName_; }
    void setSymbolName(std::string symbolName);
    void setTone(ToneSource tone);
    ToneSource tone() const { return tone_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbolName_;
    double size_;
    ToneSource tone_;
};

// A square mark that steps through its frames while the user can see it (WidgetSight), one each
// interval, from the first frame each time it comes into sight; it stands still when animations
// are instant (tests and renders).
class SteppedIndicator : public QWidget {
    Q_OBJECT

public:
    bool isStepping() const;
    QSize sizeHint() const override;

protected:
    SteppedIndicator(double size, int frameCount, std::chrono::milliseconds interval, QWidget* parent);
    int frame() const { return frame_; }

private:
    void followSight();

    double size_;
    int frameCount_;
    int frame_ = 0;
    QTimer* timer_;
    WidgetSight* sight_;
};

// Work under way: a ring of fading spokes that turns while seen.
class ActivitySpinner final : public SteppedIndicator {
    Q_OBJECT

public:
    explicit ActivitySpinner(double size, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kestrune
