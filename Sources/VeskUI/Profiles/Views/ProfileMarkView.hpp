#pragma once

// A profile's mark drawn in a square: the emoji, the app's icon, a service's logo tile, a monogram
// tile, or the globe and tag glyphs, which alone change with the selection. The profile bar repaints
// its chips often, so the drawing is kept in a pixmap until the mark, the selection or the theme
// changes. Hidden from assistive technologies: the chip or the editor names the profile.

#include "VeskUI/Profiles/ProfileMark.hpp"
#include "VeskUI/Services/AppServices.hpp"

#include <QPixmap>
#include <QWidget>
#include <optional>

namespace kestrune {

class ProfileMarkView final : public QWidget {
    Q_OBJECT

public:
    // `icon` is the app's icon, when the caller has one; only an application mark uses it.
    ProfileMarkView(ProfileMark mark, std::optional<IconImage> icon, bool isSelected, double size,
                    QWidget* parent = nullptr);

    const ProfileMark& mark() const { return mark_; }
    void setMark(ProfileMark mark, std::optional<IconImage> icon);
    bool isSelected() const { return isSelected_; }
    void setSelected(bool isSelected);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void forgetDrawing();
    QPixmap drawing(double pixelRatio);

    ProfileMark mark_;
    std::optional<IconImage> icon_;
    bool isSelected_;
    double size_;
    QPixmap drawing_;
};

// Draws a mark into a square; what the view keeps.
void paintProfileMark(QPainter& painter, const QRectF& square, const ProfileMark& mark,
                      const std::optional<IconImage>& icon, bool isSelected);

} // namespace kestrune
