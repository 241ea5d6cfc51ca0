#pragma once

// The square mark of a preset, beside its name on a card, its page and its review: the icon of the
// app it is made for when that app is here, else the logo of its web service, else its monogram.
// Hidden from assistive technologies, since the name stands beside it.

#include "VeskUI/Presets/PresetGalleryPresentation.hpp"

#include <QWidget>

class QPainter;

namespace kestrune {

enum class PresetMarkDrawing { icon, logo, monogram };

// What a square of `side` points draws for the content: an icon that cannot be read gives the logo,
// and a logo that cannot be read the monogram, looked up again at the next drawing.
PresetMarkDrawing presetMarkDrawing(const PresetMarkContent& content, double side, double pixelRatio);
void paintPresetMark(QPainter& painter, const QRectF& square, const PresetMarkContent& content);

class PresetMarkView final : public QWidget {
    Q_OBJECT

public:
    PresetMarkView(const PresetDocument& document, const AppServices& services, double size,
                   QWidget* parent = nullptr);
    const PresetMarkContent& content() const { return content_; }
    PresetMarkDrawing drawing() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PresetMarkContent content_;
    double size_;
};

} // namespace kestrune
