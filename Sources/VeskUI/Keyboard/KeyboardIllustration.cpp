/*
 * Draws the keyboard as one picture and lays child buttons over it that take the pointer, the
 * focus and the accessible texts. A change in the store, the model or the theme runs refresh(),
 * which takes a fresh snapshot into `shown_`, updates the buttons from it and asks for a repaint;
 * painting then reads that snapshot. A click writes the selection to the store, not to the
 * snapshot, and the change comes back through the same refresh. paintEvent lays down the cached
 * case first, then the keys of the current view, then the knob.
 */
#include "VeskUI/Keyboard/KeyboardIllustration.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/AppStore.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Keyboard/KeyboardPalette.hpp"
#include "VeskUI/Keyboard/KeycapGlyph.hpp"
#include "VeskUI/Keyboard/KeycapPainting.hpp"
#include "VeskUI/Keyboard/KnobFace.hpp"
#include "VeskUI/Lights/KeyColorNames.hpp"
#include "VeskUI/Main/MainModel.hpp"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kestrune {

namespace {

// The drawing's margin around the layout and the case's lip below it, in key units.
constexpr double drawingMargin = 0.45, drawingLip = 0.2;
// How far a key's glow and ring reach beyond its cap, in key units.
constexpr double keySpill = 0.45;
// The room around the drawing that the case's ground shadow and the keys' glows spill into.
constexpr double drawingSpill = 0.9;

QRectF placementRect(const KeyPlacement& placement, double unit) {
    const double inset = unit * (placement.spec.role.kind() == KeyRole::Kind::knob ? 0.01 : 0.045);
    const double origin = drawingMargin + drawingSpill;
    return QRectF((placement.frame.x + origin) * unit, (placement.frame.y + origin) * unit,
                  placement.frame.width * unit, placement.frame.height * unit)
        .adjusted(inset, inset, -inset, -inset);
}

} // namespace

// What the store says the drawing shows, read again on every change.
struct KeyboardIllustration::Shown {
    KeyboardView view = KeyboardView::functions;
    bool isConnected = false;
    ResolvedTheme theme;
    KeyboardTones tones;
    ModifierSwapStatus swap = ModifierSwapStatus::unknown;
    std::optional<ControlID> selected;
    LightKeySelection lightSelection;
    ControlPresentations presentations;
    std::vector<KeycapGlyph> glyphs;                  // by control
    std::vector<std::optional<std::string>> problems; // by control
};

KeyboardIllustration::KeyboardIllustration(AppStore& store, MainModel& model, const KeyboardMetrics& metrics,
                                           const KeyboardLayout& layout, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , model_(model)
    , metrics_(metrics)
    , layout_(layout) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
    setAccessibleName(qTranslated("Teclado VESK R38"));
    // Each callback holds `this`, so the subscriptions are kept in a member and go with the
    // widget.
    const auto follow = [this](auto& observable) {
        subscriptions_.push_back(
            std::make_shared<Subscription>(observable.observe([this](const auto&) { refresh(); })));
    };
    follow(store_.configuration);
    follow(store_.selectedProfileID);
    follow(store_.selectedControl);
    follow(store_.keyboardView);
    follow(store_.lightSelection);
    follow(store_.status);
    follow(store_.modeState);
    follow(model_.modifierSwap);
    // What the problems are checked against.
    follow(model_.installedApps);
    follow(model_.hasLoadedApps);
    follow(model_.shortcuts);
    subscriptions_.push_back(
        std::make_shared<Subscription>(model_.pathAnswersChanged().subscribe([this] { refresh(); })));
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, &KeyboardIllustration::refresh);
    // Until this first call `shown_` is null and there are no buttons, and painting reads both
    // without a check.
    refresh();
}

// Defined here because `Shown` is complete only in this file, and deleting the snapshot needs the
// whole type.
KeyboardIllustration::~KeyboardIllustration() = default;

// The case without the room for glows around it. With a unit of 40 and a layout of 10 by 5 units
// it starts at 36, 36 and measures 10.9 by 6.1 units, or 436 by 244.
QRectF KeyboardIllustration::drawingRect() const {
    const double unit = metrics_.unit;
    return QRectF(unit * drawingSpill, unit * drawingSpill, unit * (metrics_.layoutWidth + 2 * drawingMargin),
                  unit * (metrics_.layoutHeight + 2 * drawingMargin + drawingLip));
}

QSize KeyboardIllustration::sizeHint() const {
    // The spill is added on both sides, the drawing's offset serving as its width: in the example
    // above, 436 + 72 by 244 + 72 gives 508 by 316.
    const QRectF drawing = drawingRect();
    return QSizeF(drawing.width() + 2 * drawing.x(), drawing.height() + 2 * drawing.y()).toSize();
}

// Buttons the current view does not use are hidden and stay in the map, so a hidden one counts as
// absent. isHidden tells the button's own setting, even while the window is not on screen.
KeyboardKeyButton* KeyboardIllustration::keyButton(std::string_view placementID) const {
    const auto found = keys_.find(placementID);
    return found == keys_.end() || found->second->isHidden() ? nullptr : found->second;
}

QWidget* KeyboardIllustration::modifierKey(std::string_view placementID) const {
    const auto found = modifierKeys_.find(placementID);
    return found == modifierKeys_.end() || found->second->isHidden() ? nullptr : found->second;
}

void KeyboardIllustration::refresh() {
    const Profile profile = store_.selectedProfile();
    const ResolvedBindings bindings = store_.bindings();
    const Configuration& configuration = store_.configuration.value();
    const bool isConnected = store_.status.value().isDeviceConnected;
    const ResolvedTheme theme = Palette::theme();
    ControlPresentations presentations(bindings, profile, store_.modeState.value(), configuration.routines);
    std::vector<KeycapGlyph> glyphs;
    std::vector<std::optional<std::string>> problems;
    // Presentations come in control order, so glyphs and problems get the same indexes. This loop
    // has to run before the presentations are moved into the snapshot below.
    for (const KeyPresentation& key : presentations.keys) {
        glyphs.push_back(KeycapGlyph::resolve(key.action, store_.services()));
        problems.push_back(model_.problem(key.action, configuration.routines));
    }
    const KeyboardView view = store_.keyboardView.value();
    // Compared with the old snapshot, so it has to be worked out before `shown_` is replaced. The
    // first call has none and counts as a change.
    const bool viewChanged = !shown_ || shown_->view != view;
    shown_ = std::make_unique<Shown>(Shown{
        .view = view,
        .isConnected = isConnected,
        .theme = theme,
        // No light is simulated yet, so the look's backlight always shows on a lit keyboard.
        .tones = theme.keyboardTones(isConnected, false),
        .swap = model_.modifierSwap.value(),
        .selected = store_.selectedControl.value(),
        .lightSelection = store_.lightSelection.value(),
        .presentations = std::move(presentations),
        .glyphs = std::move(glyphs),
        .problems = std::move(problems),
    });
    // The cached case depends on the tones, the view and the modifier swap, so an empty pixmap
    // makes the next paint draw it anew.
    base_ = QPixmap();
    if (viewChanged || keys_.empty()) {
        rebuildKeys();
    }
    for (const ConfigurableKey& key : layout_.configurableKeys()) {
        const auto index = static_cast<std::size_t>(key.control);
        // at() throws for an unknown id; this relies on rebuildKeys making a button for every
        // placement that is not passive, in either view.
        KeyboardKeyButton* button = keys_.at(key.placement.id);
        const KeyPresentation& presentation = shown_->presentations.keys[index];
        if (shown_->view == KeyboardView::functions) {
            const auto& problem = shown_->problems[index];
            button->setAccessibleName(qText(presentation.accessibilityLabel()));
            button->setAccessibleValue(problem ? qText(*problem) : QString());
            button->setAccessibleDescription(qTranslated("Mostra as opções desta tecla"));
            // A problem takes the label's place in the tooltip, while the accessible name keeps
            // the label and the value carries the problem.
            button->setToolTip(plainToolTip(qText(problem.value_or(presentation.accessibilityLabel()))));
            button->setSelected(shown_->selected == ControlID::key(key.control));
        }
    }
    for (const KeyPlacement& placement : layout_.placements()) {
        const auto found = keys_.find(placement.id);
        if (found == keys_.end() || placement.spec.role.kind() == KeyRole::Kind::knob ||
            shown_->view != KeyboardView::lights) {
            continue;
        }
        KeyboardKeyButton* button = found->second;
        const std::optional<KeyColor> color =
            placement.spec.role.control() ? shown_->presentations.key(*placement.spec.role.control()).color
                                          : std::nullopt;
        button->setAccessibleName(qText(placement.spec.legend));
        button->setToolTip(plainToolTip(qText(placement.spec.legend)));
        button->setAccessibleValue(color ? qText(L10n::tr("Cor %@", KeyColorNames::name(*color)))
                                         : QString());
        button->setSelected(shown_->lightSelection.ids.contains(placement.id));
    }
    if (const auto knob = layout_.knob()) {
        KeyboardKeyButton* dial = keys_.at(knob->id);
        dial->setAccessibleName(qText(shown_->presentations.knob.accessibilityLabel()));
        dial->setAccessibleDescription(qTranslated("Mostra as opções do knob"));
        dial->setToolTip(plainToolTip(qText(shown_->presentations.knob.accessibilityLabel())));
        dial->setSelected(shown_->selected == ControlID::knobRotation());
        // The knob is still drawn in the lights view but takes no clicks there.
        dial->setEnabled(shown_->view == KeyboardView::functions);
    }
    for (const KeyPlacement& placement : layout_.passiveKeys()) {
        const auto found = modifierKeys_.find(placement.id);
        if (found == modifierKeys_.end()) {
            continue;
        }
        // Holders are made only for placements with a `pcModifier`, so the dereference has a
        // value.
        const std::optional<ModifierFace> modifierFace =
            ModifierFace::of(*placement.spec.pcModifier, shown_->swap);
        // The holder is a bare widget that carries the name and tooltip; the face itself is
        // painted into `base_`. Without a face there is nothing to explain, so it is hidden.
        found->second->setVisible(modifierFace && shown_->view == KeyboardView::functions);
        const QString help = modifierFace ? qText(modifierFace->help()) : QString();
        found->second->setAccessibleName(help);
        found->second->setToolTip(plainToolTip(help));
    }
    update();
}

// Which placements take the pointer depends on the view: the configurable keys and the knob in the
// functions view, every key in the lights view.
void KeyboardIllustration::rebuildKeys() {
    // Buttons are made once and then shown or hidden, so switching views back and forth reuses the
    // same ones.
    const double unit = metrics_.unit;
    for (const KeyPlacement& placement : layout_.placements()) {
        const KeyRole::Kind kind = placement.spec.role.kind();
        const bool takesPointer = kind != KeyRole::Kind::passive || shown_->view == KeyboardView::lights;
        auto found = keys_.find(placement.id);
        if (found == keys_.end()) {
            if (!takesPointer) {
                if (placement.spec.pcModifier && !modifierKeys_.contains(placement.id)) {
                    auto* holder = new QWidget(this);
                    holder->setGeometry(placementRect(placement, unit).toAlignedRect());
                    modifierKeys_.emplace(placement.id, holder);
                }
                continue;
            }
            const bool isKnob = kind == KeyRole::Kind::knob;
            auto* button = new KeyboardKeyButton(
                placement.id, isKnob, isKnob ? 0 : unit * 0.15,
                // A key still tells of its focus while the drawing goes, when nothing is left to repaint.
                [this, alive = std::weak_ptr(lifetime_), id = placement.id] {
                    // Child widgets are deleted after this class's members, so `keys_` may be gone
                    // when this runs; the lock fails once `lifetime_` is.
                    if (alive.lock()) {
                        repaintKey(keys_.at(id));
                    }
                },
                this);
            button->setGeometry(placementRect(placement, unit).toAlignedRect());
            connect(button, &QAbstractButton::clicked, this,
                    [this, id = placement.id, control = placement.spec.role.control(), isKnob] {
                        // The view is read at the click, not when the button is made, because one
                        // button serves both views.
                        if (shown_->view == KeyboardView::lights) {
                            clickLightKey(id, keys_.at(id)->clickExtendsSelection());
                        } else if (isKnob) {
                            store_.selectedControl.set(ControlID::knobRotation());
                        } else if (control) {
                            store_.selectedControl.set(ControlID::key(*control));
                        }
                    });
            found = keys_.emplace(placement.id, button).first;
        }
        found->second->setVisible(takesPointer);
    }
    // Tab order follows the layout, row by row.
    QWidget* previous = nullptr;
    // Linked in pairs over the visible buttons: with A, a hidden B and C, the link goes from A to
    // C.
    for (const KeyPlacement& placement : layout_.placements()) {
        const auto found = keys_.find(placement.id);
        if (found == keys_.end() || found->second->isHidden()) {
            continue;
        }
        if (previous) {
            setTabOrder(previous, found->second);
        }
        previous = found->second;
    }
}

void KeyboardIllustration::clickLightKey(const std::string& placementID, bool extending) {
    if (store_.lightsSection.value() != LightsSection::custom) {
        // Painting keys is the custom style's business: the first pick opens its tab.
        store_.lightsSection.set(LightsSection::custom);
        // The picked key replaces whatever was selected, even when `extending` is true.
        store_.lightSelection.set(LightKeySelection{{placementID}});
        return;
    }
    store_.lightSelection.set(store_.lightSelection.value().clicking(placementID, extending));
}

// A button's own rectangle leaves out the glow and ring painted around its cap, so the repaint
// reaches 0.45 units further, rounded up: with a unit of 50, 22.5 becomes 23 pixels. Painting
// skips keys by the same reach, and the two have to agree or a cut-off ring stays behind.
void KeyboardIllustration::repaintKey(const KeyboardKeyButton* key) {
    const int spill = static_cast<int>(std::ceil(metrics_.unit * keySpill));
    update(key->geometry().adjusted(-spill, -spill, spill, spill));
}

void KeyboardIllustration::setDrawingOpacity(double opacity) {
    if (opacity != opacity_) {
        // The cached base stays: opacity is applied as it is drawn, not stored in it, so a change
        // costs only a repaint.
        opacity_ = opacity;
        update();
    }
}

void KeyboardIllustration::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity_);
    paintBase(painter);
    if (shown_->view == KeyboardView::functions) {
        paintFunctionKeys(painter, event->rect());
    } else {
        paintLightKeys(painter, event->rect());
    }
    // Painted for every event without a look at the dirty area; Qt clips what falls outside it.
    paintKnob(painter);
}

// The case and, in the functions view, the passive keys: the same until the look, the size or the
// modifier swap changes, so they are drawn once into a pixmap.
void KeyboardIllustration::paintBase(QPainter& painter) {
    // Drawn at the ratio of what is painted on, which for a render may be finer than the screen's.
    const double ratio = std::max(painter.device()->devicePixelRatioF(), painter.deviceTransform().m11());
    // refresh() empties the pixmap, and a new ratio makes it stale too. A widget of 508 by 316
    // painted at ratio 1.5 gets a pixmap of 762 by 474, which still draws at 508 by 316.
    if (base_.isNull() || base_.devicePixelRatio() != ratio) {
        base_ = QPixmap((QSizeF(size()) * ratio).toSize());
        base_.setDevicePixelRatio(ratio);
        base_.fill(Qt::transparent);
        // Has to end with this block: a pixmap should not be drawn from while a painter is still
        // active on it.
        QPainter layer(&base_);
        layer.setRenderHint(QPainter::Antialiasing);
        layer.save();
        // Shifts the case past the spill. Undone before the keycaps, whose rectangles include that
        // offset already and would move twice.
        layer.translate(drawingRect().topLeft());
        paintKeyboardCase(layer, metrics_, KeyboardPalette(shown_->tones));
        layer.restore();
        // In the lights view these keys can be selected and hovered, so paintLightKeys draws them
        // outside the cache instead.
        if (shown_->view == KeyboardView::functions) {
            for (const KeyPlacement& placement : layout_.passiveKeys()) {
                const std::optional<ModifierFace> face =
                    placement.spec.pcModifier ? ModifierFace::of(*placement.spec.pcModifier, shown_->swap)
                                              : std::nullopt;
                paintPassiveKeycap(layer, placementRect(placement, metrics_.unit), metrics_.unit,
                                   shown_->tones, placement.spec.legend, face, std::nullopt);
            }
        }
    }
    painter.drawPixmap(QPointF(0, 0), base_);
}

void KeyboardIllustration::paintFunctionKeys(QPainter& painter, const QRect& dirty) {
    const double unit = metrics_.unit;
    for (const ConfigurableKey& key : layout_.configurableKeys()) {
        const KeyboardKeyButton* button = keys_.at(key.placement.id);
        const QRectF cap = placementRect(key.placement, unit);
        // Tested with the glow's reach, not the bare cap, so a key whose ring alone touches the
        // dirty area is painted again.
        if (!dirty.intersects(
                cap.adjusted(-unit * keySpill, -unit * keySpill, unit * keySpill, unit * keySpill)
                    .toAlignedRect())) {
            continue;
        }
        const auto index = static_cast<std::size_t>(key.control);
        const KeyPresentation& presentation = shown_->presentations.keys[index];
        const ControlState state = button->controlState();
        const std::optional<Tone> keyColor =
            presentation.color ? std::optional(toneOf(*presentation.color)) : std::nullopt;
        const ConfigurableKeycapLook look = configurableKeycapLook(
            presentation, {shown_->problems[index].has_value(), button->isSelected(), state.isHovered},
            keyColor, std::nullopt, shown_->tones, shown_->theme);
        const SelectionRingLook ring =
            selectionRingLook(unit, button->isSelected(), state.isFocused, shown_->theme);
        // The glow goes under the cap and the ring over it.
        paintSelectionGlow(painter, cap, unit, ring, false);
        paintConfigurableKeycap(painter, cap, unit, look, shown_->glyphs[index], key.control,
                                state.isPressed);
        paintSelectionRing(painter, cap, unit, ring, false);
    }
}

void KeyboardIllustration::paintLightKeys(QPainter& painter, const QRect& dirty) {
    const double unit = metrics_.unit;
    for (const KeyPlacement& placement : layout_.placements()) {
        if (placement.spec.role.kind() == KeyRole::Kind::knob) {
            continue;
        }
        // This view shows every placement as a button, so none is missing from `keys_`.
        const KeyboardKeyButton* button = keys_.at(placement.id);
        const QRectF cap = placementRect(placement, unit);
        if (!dirty.intersects(
                cap.adjusted(-unit * keySpill, -unit * keySpill, unit * keySpill, unit * keySpill)
                    .toAlignedRect())) {
            continue;
        }
        // A passive key has no colour of its own to show here until the board's lights are mapped
        // to the drawing's keys.
        const std::optional<KeyColor> color =
            placement.spec.role.control() ? shown_->presentations.key(*placement.spec.role.control()).color
                                          : std::nullopt;
        const ControlState state = button->controlState();
        const LightKeycapLook look = lightKeycapLook(color, std::nullopt, button->isSelected(),
                                                     state.isHovered, shown_->tones, shown_->theme);
        const SelectionRingLook ring =
            selectionRingLook(unit, button->isSelected(), state.isFocused, shown_->theme);
        paintSelectionGlow(painter, cap, unit, ring, false);
        paintLightKeycap(painter, cap, unit, look, placement.spec.legend, state.isPressed);
        paintSelectionRing(painter, cap, unit, ring, false);
    }
}

void KeyboardIllustration::paintKnob(QPainter& painter) {
    const auto knob = layout_.knob();
    // A layout without a knob has no dial in `keys_` either, so leave before the lookup.
    if (!knob) {
        return;
    }
    const double unit = metrics_.unit;
    const KeyboardKeyButton* dial = keys_.at(knob->id);
    const ControlState state = dial->controlState();
    const KnobPresentation& presentation = shown_->presentations.knob;
    const std::optional<Tone> pressColor =
        presentation.pressColor ? std::optional(toneOf(*presentation.pressColor)) : std::nullopt;
    const bool isFunctions = shown_->view == KeyboardView::functions;
    // Hover shows only in the functions view and gives way to selection.
    const KnobFaceLook look =
        knobFaceLook(presentation, isFunctions && state.isHovered && !dial->isSelected(), pressColor,
                     shown_->tones, shown_->theme);
    const QRectF face = placementRect(*knob, unit);
    // The knob may still be the store's selected control while the lights view is up, so selection
    // and focus are both masked there.
    const SelectionRingLook ring = selectionRingLook(unit, isFunctions && dial->isSelected(),
                                                     isFunctions && state.isFocused, shown_->theme);
    painter.save();
    painter.setOpacity(isFunctions ? 1 : 0.5);
    paintSelectionGlow(painter, face, unit, ring, true);
    painter.save();
    // A press shrinks the face about its own centre: with the centre at x 100, a point at 120
    // moves to 119.2. Without the two shifts it would shrink toward the widget's corner.
    if (state.isPressed) {
        painter.translate(face.center());
        painter.scale(0.96, 0.96);
        painter.translate(-face.center());
    }
    paintKnobFace(painter, face, unit, look, KeyboardPalette(shown_->tones));
    // Ends the shrinking, so the ring below keeps its full size.
    painter.restore();
    paintSelectionRing(painter, face, unit, ring, true);
    painter.restore();
}

} // namespace kestrune
