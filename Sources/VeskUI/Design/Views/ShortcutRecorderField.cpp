/*
 * Switches a button between showing a stored key combination and recording a new one. A click
 * starts or stops the recording, and each change the recording reports renews the accessible name
 * and repaints. The text and the painting ask the recording for its state every time, so no flag
 * here can fall out of step with it. A recorded combination goes into combo_ first and to the
 * host's callback after that.
 */
#include "VeskUI/Design/Views/ShortcutRecorderField.hpp"

#include "VeskRules/Catalog/ShortcutFormatter.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Palette.hpp"

#include <QPainter>

namespace kestrune {

ShortcutRecorderField::ShortcutRecorderField(std::optional<KeyCombo> combo, QString placeholder,
                                             std::function<void(KeyCombo)> onRecord, KeyEventTaps& taps,
                                             QWidget* parent)
    : ControlButton(parent)
    , combo_(std::move(combo))
    , placeholder_(std::move(placeholder))
    , onRecord_(std::move(onRecord))
    , recording_(taps) {
    setAccessibleDescription(qTranslated("Pressione para gravar um novo atalho"));
    recording_.observe([this] {
        refreshAccessibility();
        update();
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (recording_.isActive()) {
            recording_.stop();
        } else {
            // The host stores what was recorded; the field shows it from then on.
            recording_.start([this](KeyCombo combo) {
                // setCombo takes a copy, so it has to run before combo is moved into the callback.
                setCombo(combo);
                onRecord_(std::move(combo));
            });
        }
    });
    refreshAccessibility();
}

ShortcutRecorderField::~ShortcutRecorderField() {
    // The callbacks given to the recording capture this, so it is stopped while the members they
    // use still exist.
    recording_.stop();
}

void ShortcutRecorderField::setCombo(std::optional<KeyCombo> combo) {
    combo_ = std::move(combo);
    refreshAccessibility();
    update();
}

QString ShortcutRecorderField::shownText() const {
    if (recording_.isActive()) {
        const Modifiers held = recording_.heldModifiers();
        return held.isEmpty() ? qTranslated("Pressione o atalho…")
                              : qText(ShortcutFormatter::modifierNames(held)) + QStringLiteral("…");
    }
    // A default KeyCombo counts as no combination, just as an empty optional does;
    // refreshAccessibility and paintEvent make the same test.
    if (!combo_ || *combo_ == KeyCombo{}) {
        return placeholder_;
    }
    return qText(ShortcutFormatter::text(*combo_));
}

void ShortcutRecorderField::refreshAccessibility() {
    if (recording_.isActive()) {
        setAccessibleName(qTranslated("Gravando atalho"));
    } else if (combo_ && *combo_ != KeyCombo{}) {
        setAccessibleName(qText(L10n::tr("Atalho %@", ShortcutFormatter::text(*combo_))));
    } else {
        setAccessibleName(qTranslated("Nenhum atalho gravado"));
    }
}

void ShortcutRecorderField::hideEvent(QHideEvent* event) {
    recording_.stop();
    ControlButton::hideEvent(event);
}

void ShortcutRecorderField::paintEvent(QPaintEvent*) {
    const ResolvedTheme theme = Palette::theme();
    const bool recording = recording_.isActive();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    // The glow goes down first, so that the half-transparent fill and the border lie over it.
    if (recording) {
        const Glow glow = neonGlow(theme.accent.glow, 8, 0.8, Palette::glowStrength(theme));
        drawShadow(painter, bounds, 8, glow.wideRadius, colorOf(glow.wide));
        drawShadow(painter, bounds, 8, glow.tightRadius, colorOf(glow.tight));
    }
    painter.fillPath(roundedPath(bounds, 8), colorOf(theme.surfaces.abyss, 0.5));
    // A stroke is centred on its path, so the path moves in by half the border. While recording
    // the border is 2, the inset 1 and the corner radius 7; otherwise they are 1, 0.5 and 7.5. The
    // outer corner keeps its radius of 8 either way.
    const double border = recording ? 2 : 1;
    painter.strokePath(
        roundedPath(bounds.adjusted(border / 2, border / 2, -border / 2, -border / 2), 8 - border / 2),
        QPen(colorOf(recording ? theme.accent.bright : theme.overlays.stroke), border));
    drawSymbol(painter, QRectF(10, 0, 18, height()), recording ? "record.circle.fill" : "keyboard", 16,
               colorOf(recording ? theme.status.danger : theme.text.secondary));
    const bool isPlaceholder = !recording && (!combo_ || *combo_ == KeyCombo{});
    const bool isCombo = !recording && !isPlaceholder;
    painter.setFont(fontOf(isCombo ? Theme::Typography::headline : Theme::Typography::body, this));
    painter.setPen(colorOf(isPlaceholder ? theme.text.secondary : theme.text.primary));
    painter.drawText(bounds.adjusted(36, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft, shownText());
}

} // namespace kestrune

#include "moc_ShortcutRecorderField.cpp"
