/*
 * Lays out preset colour swatches followed by a well that opens a colour dialog, and hands results
 * to the owner through callbacks. A swatch click runs the action of its choice; a colour from the
 * dialog goes from the well through `pickCustom` to `onCustom_`. In the other direction, the owner
 * calls `showSelection` and `showCustom`, which change what is drawn and report nothing. The well
 * mode, fixed at construction, decides whether the dialog blocks and reports once or stays open
 * and reports as its colour changes.
 */
#include "VeskUI/Design/Views/SwatchRow.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/FlowLayout.hpp"

#include <QColorDialog>
#include <QConicalGradient>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>

namespace kestrune {

namespace {

class ColourWell final : public ControlButton {
public:
    ColourWell(RGBColor colour, const QString& name, SwatchRow* row, SwatchRow::WellMode mode)
        : ControlButton(row)
        , colour_(colour) {
        setToolTip(name);
        setAccessibleName(name);
        connect(this, &QAbstractButton::clicked, this,
                [this, row, mode] { mode == SwatchRow::WellMode::live ? openLive(row) : pickOnce(row); });
    }
    void setColour(RGBColor colour) {
        colour_ = colour;
        update();
    }
    QSize sizeHint() const override { return {40, 26}; }

protected:
    // The colour now, beside the wheel of every hue that says what the well does: a bare coloured
    // box read as one more swatch, not as the way to any other colour.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds = QRectF(rect()).adjusted(2, 2, -2, -2);
        const QPainterPath outline = roundedPath(bounds, 6);
        painter.fillPath(outline, colorOf(controlState().isHovered ? Palette::fillHover() : Palette::fill()));
        // At the hinted 40 × 26 the bounds are 36 × 22 from (2, 2): the wheel is 16 across from x
        // = 19 and the sample runs from x = 5 to 16, leaving 3 between them.
        const double inset = 3;
        const double wheelSize = bounds.height() - 2 * inset;
        const QRectF wheel(bounds.right() - inset - wheelSize, bounds.top() + inset, wheelSize, wheelSize);
        const QRectF chosen(bounds.left() + inset, bounds.top() + inset,
                            wheel.left() - bounds.left() - 2 * inset, wheelSize);
        painter.fillPath(roundedPath(chosen, 4), colorOf(Tone::of(colour_)));
        QConicalGradient hues(wheel.center(), 90);
        // Seven stops, a sixth of a turn apart; the last takes hue 6 % 6 = 0, so the wheel ends on
        // the red it began with and shows no seam.
        constexpr int hueStops = 6;
        for (int stop = 0; stop <= hueStops; ++stop) {
            hues.setColorAt(static_cast<double>(stop) / hueStops,
                            QColor::fromHsvF(static_cast<float>(stop % hueStops) / hueStops, 0.85F, 1.0F));
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(hues);
        painter.drawEllipse(wheel);
        painter.setBrush(Qt::NoBrush);
        painter.strokePath(outline, QPen(colorOf(Palette::stroke()), 1));
    }

private:
    static RGBColor rgbOf(const QColor& picked) {
        const QColor srgb = picked.toRgb();
        return rgbColorFromComponents(srgb.redF(), srgb.greenF(), srgb.blueF());
    }

    // Blocks until the dialog closes. Cancelling gives an invalid colour, which leaves the well's
    // colour as it was and reports nothing.
    void pickOnce(SwatchRow* row) {
        // The well offers opaque colours only.
        const QColor picked = QColorDialog::getColor(colorOf(Tone::of(colour_)), window(), accessibleName());
        if (picked.isValid()) {
            colour_ = rgbOf(picked);
            row->pickCustom(colour_);
        }
    }

    // The colour is taken as it changes, so the dialog has nothing to confirm or cancel: it stays
    // open, not blocking the window, until the user closes it.
    void openLive(SwatchRow* row) {
        // Closing deletes the dialog and so clears `dialog_`: the next click builds a new one on
        // the colour of that moment, while a click with one open only brings it forward.
        if (dialog_ == nullptr) {
            dialog_ = new QColorDialog(colorOf(Tone::of(colour_)), window());
            dialog_->setWindowTitle(accessibleName());
            dialog_->setOptions(QColorDialog::NoButtons);
            dialog_->setAttribute(Qt::WA_DeleteOnClose);
            // The dialog belongs to the window and can outlive the well; with the well as context,
            // the connection goes when the well does.
            connect(dialog_, &QColorDialog::currentColorChanged, this, [this, row](const QColor& picked) {
                if (picked.isValid() && rgbOf(picked) != colour_) {
                    colour_ = rgbOf(picked);
                    update();
                    row->pickCustom(colour_);
                }
            });
        }
        dialog_->show();
        dialog_->raise();
        dialog_->activateWindow();
    }

    RGBColor colour_;
    QPointer<QColorDialog> dialog_;
};

} // namespace

SwatchRow::SwatchRow(std::vector<Choice> choices, RGBColor custom, std::function<void(RGBColor)> onCustom,
                     bool wraps, const QString& wellName, QWidget* parent, WellMode wellMode)
    : QWidget(parent)
    , onCustom_(std::move(onCustom)) {
    QLayout* layout = wraps ? static_cast<QLayout*>(new FlowLayout(4, 4, false, this))
                            : static_cast<QLayout*>(new QHBoxLayout(this));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (Choice& choice : choices) {
        auto* swatch = new ColorSwatch(choice.kind, choice.isSelected, choice.title, this);
        // The click calls the action unchecked, so each choice must bring one.
        connect(swatch, &QAbstractButton::clicked, this, [action = std::move(choice.action)] { action(); });
        layout->addWidget(swatch);
        swatches_.push_back(swatch);
    }
    well_ = new ColourWell(custom, wellName, this, wellMode);
    if (auto* line = qobject_cast<QHBoxLayout*>(layout)) {
        // Extra space sets the well apart from the swatches; the stretch takes up what a wider row
        // leaves over.
        line->addSpacing(4);
        line->addWidget(well_);
        line->addStretch();
    } else {
        layout->addWidget(well_);
    }
}

QString SwatchRow::otherColourFor(const QString& subject) {
    return qText(L10n::tr("Outra cor: %@", subject.toStdString()));
}

void SwatchRow::pickCustom(RGBColor colour) {
    onCustom_(colour);
}

void SwatchRow::showSelection(std::optional<std::size_t> index) {
    // An empty index equals no position, so it clears every ring; with index 2, the third swatch
    // alone is set.
    for (std::size_t each = 0; each < swatches_.size(); ++each) {
        swatches_[each]->setSelected(index == each);
    }
}

void SwatchRow::showCustom(RGBColor colour) {
    // The cast holds because the constructor puts nothing but a `ColourWell` in `well_`.
    static_cast<ColourWell*>(well_)->setColour(colour);
}

} // namespace kestrune

#include "moc_SwatchRow.cpp"
