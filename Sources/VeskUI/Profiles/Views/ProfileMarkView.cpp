/*
 * Paints a profile's mark and keeps the result in a pixmap, so a repaint is normally one copy.
 * paintProfileMark picks the drawing by the kind of mark and falls back from icon to logo to
 * monogram for an app. The view calls it only from drawing(), when no pixmap is kept or the
 * screen's pixel ratio has changed. The setters and the theme signal go through forgetDrawing,
 * which empties the pixmap and asks for a repaint; a new field that affects the look must do the
 * same.
 */
#include "VeskUI/Profiles/Views/ProfileMarkView.hpp"

#include "VeskRules/Presets/PresetBadge.hpp"
#include "VeskUI/Actions/Views/KeycapGlyphView.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/IconPixmaps.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Presets/Views/PresetMarks.hpp"

#include <QPainter>
#include <cmath>

namespace kestrune {

namespace {

// A painter with no active device has no ratio to ask for and counts as 1.
double profileMarkPixelRatio(const QPainter& painter) {
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

// An icon counts only when its file draws; otherwise the mark shows what it would without one.
bool profileIconDraws(const std::optional<IconImage>& icon, const QRectF& square, double pixelRatio) {
    return icon && !IconPixmaps::pixmap(icon->file, square.width(), pixelRatio).isNull();
}

// The logo tile of a service that has a logo here, else its monogram tile of `name`.
void paintServiceOrMonogram(QPainter& painter, const QRectF& square, std::optional<PresetService> service,
                            std::string_view name) {
    // No service and a service without a logo both end up at the monogram, so the square is not
    // left empty.
    if (const auto logo = service ? ServiceLogo::image(*service) : std::nullopt) {
        paintLogoTile(painter, square, *logo);
    } else {
        paintMonogramTile(painter, square, PresetMonogram::letters(name));
    }
}

void paintProfileGlyph(QPainter& painter, const QRectF& square, std::string_view symbolName,
                       bool isSelected) {
    const ProfileMarkGeometry geometry{square.width()};
    drawSymbol(painter, square, symbolName, geometry.glyphSize(),
               colorOf(isSelected ? Palette::accentBright() : Palette::textSecondary()));
}

} // namespace

void paintProfileMark(QPainter& painter, const QRectF& square, const ProfileMark& mark,
                      const std::optional<IconImage>& icon, bool isSelected) {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    if (const auto* emoji = mark.as<ProfileMark::Emoji>()) {
        painter.setFont(fontOf(Theme::TextStyle{ProfileMarkGeometry{square.width()}.emojiSize()}));
        painter.setPen(colorOf(Palette::textPrimary()));
        painter.drawText(square, Qt::AlignCenter | Qt::TextSingleLine, qText(emoji->text));
    } else if (const auto* app = mark.as<ProfileMark::Application>()) {
        // The file is tried at the size and pixel ratio it will be drawn at, before drawAppIcon is
        // chosen.
        if (profileIconDraws(icon, square, profileMarkPixelRatio(painter))) {
            drawAppIcon(painter, square, icon, app->name);
        } else {
            paintServiceOrMonogram(painter, square, app->service, app->name);
        }
    } else if (const auto* service = mark.as<ProfileMark::Service>()) {
        paintServiceOrMonogram(painter, square, service->service, info(service->service).sourceTitle);
    } else {
        // Only the all-apps mark gets the globe; whatever kind is left after the branches above
        // gets the tag.
        paintProfileGlyph(painter, square, mark.kind() == ProfileMark::Kind::allApps ? "globe" : "tag.fill",
                          isSelected);
    }
    painter.restore();
}

ProfileMarkView::ProfileMarkView(ProfileMark mark, std::optional<IconImage> icon, bool isSelected,
                                 double size, QWidget* parent)
    : QWidget(parent)
    , mark_(std::move(mark))
    , icon_(std::move(icon))
    , isSelected_(isSelected)
    , size_(size) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Presses pass through to the widget underneath, so a mark lying on a button does not swallow
    // its clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName({});
    // The theme's colours are baked into the kept pixmap, so a plain update would show the old
    // ones.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, &ProfileMarkView::forgetDrawing);
}

void ProfileMarkView::setMark(ProfileMark mark, std::optional<IconImage> icon) {
    if (mark == mark_ && icon == icon_) {
        return;
    }
    mark_ = std::move(mark);
    icon_ = std::move(icon);
    forgetDrawing();
}

void ProfileMarkView::setSelected(bool isSelected) {
    if (isSelected == isSelected_) {
        return;
    }
    isSelected_ = isSelected;
    forgetDrawing();
}

void ProfileMarkView::forgetDrawing() {
    drawing_ = QPixmap();
    update();
}

QSize ProfileMarkView::sizeHint() const {
    // Rounded up so that a fractional size is not clipped: 21.5 asks for 22.
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

QPixmap ProfileMarkView::drawing(double pixelRatio) {
    if (drawing_.isNull() || drawing_.devicePixelRatio() != pixelRatio) {
        // The pixmap is sized in device pixels, rounded up: a size of 22 at a ratio of 1.25 is
        // 27.5, so 28. With the ratio set on it, the painter below still works in the view's own
        // units, 0 to 22.
        const int pixels = static_cast<int>(std::ceil(size_ * pixelRatio));
        drawing_ = QPixmap(pixels, pixels);
        drawing_.setDevicePixelRatio(pixelRatio);
        // A new QPixmap starts with undefined content, and the mark need not cover the whole
        // square.
        drawing_.fill(Qt::transparent);
        QPainter painter(&drawing_);
        paintProfileMark(painter, QRectF(0, 0, size_, size_), mark_, icon_, isSelected_);
    }
    return drawing_;
}

void ProfileMarkView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Centres the mark when the widget is larger than it: 22 wide with a size of 21.5 gives an
    // offset of 0.25.
    painter.drawPixmap(QPointF((width() - size_) / 2, (height() - size_) / 2), drawing(devicePixelRatioF()));
}

} // namespace kestrune

#include "moc_ProfileMarkView.cpp"
