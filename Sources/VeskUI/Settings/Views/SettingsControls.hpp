#pragma once

// The settings' two small controls: a selectable tile with a picture above its name, and the small
// heading over a group of controls in a card. Both show their texts as given (already translated).

#include "VeskUI/Design/Views/Kit.hpp"

#include <QLabel>

namespace kestrune {

// A button in a rounded face, tinted while selected. The border is drawn inside the face, so a
// selected and an unselected tile have the same size; the whole face takes clicks, the picture's
// empty parts and the corners too. Read out as a button named by its title, checked while selected.
class SettingsChoiceTile final : public ControlButton {
    Q_OBJECT

public:
    // The tile takes the picture.
    SettingsChoiceTile(QString title, bool isSelected, QWidget* picture, QWidget* parent = nullptr);
    bool isSelected() const { return isChecked(); }
    // The title as drawn at the tile's width: one line, shrunk down to 0.85 of its size to fit; only
    // a title that even shrunk would be cut takes two lines at its own size, the second cut with "…"
    // if need be, so that no word is lost at the page's width. A tile is as tall as its title's
    // lines at its width.
    QStringList titleLines() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void nextCheckState() override {}

private:
    QFont titleFont(bool selected) const;
    FittedLines titleAt(double width, bool selected) const;
    // A picture without a size hint of its own has a fixed size.
    QSize pictureSize() const;

    QWidget* picture_;
};

// A caption in the secondary colour, read out as a heading.
QLabel* settingsLabel(const QString& text);

} // namespace kestrune
