#pragma once

// The pieces a preset's mark is drawn with, which the profiles' marks use as well: the logos of
// the known web services, the tile a logo sits on and the monogram tile.

#include "VeskRules/Presets/PresetFacets.hpp"

#include <QImage>
#include <QWidget>
#include <optional>
#include <string>

class QPainter;

namespace kestrune {

// The logos ship inside the program as vector images, one per service that has one, named by the
// service's raw value in the folder "ServiceMarks". Only their shape counts: they are drawn in one
// colour of the theme.
struct ServiceLogo {
    // The logo, read once per process; none for a service without one. A logo that cannot be read
    // is not remembered, so the next drawing tries again.
    static std::optional<QImage> image(PresetService service);
    // Where the logo of a service would be, whether or not it ships.
    static QString resourcePath(PresetService service);
};

// The logo in `textPrimary`, inset in a rounded tile of `fill` filling the square.
void paintLogoTile(QPainter& painter, const QRectF& square, const QImage& logo);
// The letters in `textSecondary` on a rounded tile of `fill` with a hairline border inside it.
void paintMonogramTile(QPainter& painter, const QRectF& square, const std::string& letters);

// The monogram tile as a view, hidden from assistive technologies: the preset's name stands beside it.
class PresetMonogramMark final : public QWidget {
    Q_OBJECT

public:
    PresetMonogramMark(std::string letters, double size, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string letters_;
    double size_;
};

} // namespace kestrune
