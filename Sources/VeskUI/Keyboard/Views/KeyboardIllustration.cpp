#include "VeskUI/Keyboard/Views/KeyboardIllustration.hpp"

#include "VeskRules/KeyLights/LightStyleEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/KeycapGlyph.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Design/MotionScope.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/KeyColors/KeyColorNames.hpp"
#include "VeskUI/Keyboard/Views/KeyboardPalette.hpp"
#include "VeskUI/Keyboard/Views/KeycapPainting.hpp"
#include "VeskUI/Keyboard/Views/KnobFace.hpp"
#include "VeskUI/Lights/KeyLightsStore.hpp"
#include "VeskUI/Lights/Views/KeyboardLightSource.hpp"
#include "VeskUI/Lights/Views/LightsPreviewSeal.hpp"
#include "VeskUI/Lights/Views/SimulationClockBinding.hpp"
#include "VeskUI/Profiles/ProfilesStore.hpp"
#include "VeskUI/Services/FollowChanges.hpp"

#include <QEvent>
#include <QHashFunctions>
#include <QKeyEvent>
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

// A key starts on a whole point, so that keys of one size paint the same pixels and share their
// layers; its size stays as the unit gives it.
QRectF placementRect(const KeyPlacement& placement, double unit) {
    // The inset leaves a gap between neighbouring caps; the knob nearly fills its cell.
    const double inset = unit * (placement.spec.role.kind() == KeyRole::Kind::knob ? 0.01 : 0.045);
    // The origin is 0.45 + 0.9 = 1.35 units. With a unit of 40, a key at x 1 with width 1 starts
    // at 2.35 * 40 = 94, moves to 95.8 by the inset of 1.8 and is rounded to 96, while its width
    // stays 40 - 3.6 = 36.4.
    const double origin = drawingMargin + drawingSpill;
    const QRectF exact = QRectF((placement.frame.x + origin) * unit, (placement.frame.y + origin) * unit,
                                placement.frame.width * unit, placement.frame.height * unit)
                             .adjusted(inset, inset, -inset, -inset);
    // Button geometry, painting and repaint areas all come from this rectangle, so a change here
    // moves them together.
    return {QPointF(std::round(exact.x()), std::round(exact.y())), exact.size()};
}

void paintPassiveKeysOf(QPainter& painter, const KeyboardLayout& layout, double unit,
                        const KeycapColors& colors, const KeyboardTones& tones, ModifierSwapStatus swap) {
    for (const KeyPlacement& placement : layout.passiveKeys()) {
        const std::optional<ModifierFace> face =
            placement.spec.pcModifier ? ModifierFace::of(*placement.spec.pcModifier, swap) : std::nullopt;
        paintPassiveKeycap(painter, placementRect(placement, unit), unit, colors, tones,
                           placement.spec.legend, face);
    }
}

// The ratio of the device pixels a layer is painted in: the painter's, for a render finer than the
// screen's.
double layerRatioOf(const QPainter& painter) {
    return std::max(painter.device()->devicePixelRatioF(), painter.deviceTransform().m11());
}

} // namespace

// What the façades say the drawing shows, read again on every change.
struct KeyboardIllustration::Shown {
    KeyboardView view = KeyboardView::functions;
    bool isConnected = false;
    bool isSimulating = false;
    ResolvedTheme theme;
    KeyboardTones tones;
    ModifierSwapStatus swap = ModifierSwapStatus::unknown;
    std::optional<ControlID> selected;
    LightKeySelection lightSelection;
    ControlPresentations presentations;
    std::vector<KeycapGlyph> glyphs;                  // by control
    std::vector<std::optional<std::string>> problems; // by control
    // What the lights view shows on each placement when no light is simulated: the colour of its
    // board light in the selected profile.
    std::vector<std::optional<KeyColor>> lightColors; // by placement
};

KeyboardIllustration::KeyboardIllustration(ProfilesStore& profiles, KeyLightsStore& keyLights,
                                           MainModel& model, const KeyboardMetrics& metrics,
                                           const KeyboardLayout& layout, QWidget* parent)
    : QWidget(parent)
    , profiles_(profiles)
    , keyLights_(keyLights)
    , model_(model)
    , metrics_(metrics)
    , layout_(layout)
    , base_(*this)
    , lightSource_(std::make_unique<KeyboardLightSource>(
          keyLights, [this](const SimulationFrame& frame) { showFrame(frame); }))
    , seal_(new LightsPreviewSeal(this)) {
    const std::vector<KeyPlacement>& standard = KeyboardLayout::r38().placements();
    for (const KeyPlacement& placement : layout_.placements()) {
        const auto found = std::ranges::find(standard, placement.id, &KeyPlacement::id);
        standardIndex_.push_back(found == standard.end()
                                     ? std::nullopt
                                     : std::optional(static_cast<std::size_t>(found - standard.begin())));
    }
    lights_.resize(layout_.placements().size());
    keyLayers_.resize(layout_.placements().size());
    passiveGlows_.resize(layout_.placements().size());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
    setAccessibleName(qTranslated("Teclado VESK R38"));
    followChanges(
        subscriptions_, [this] { refresh(); }, profiles_.configuration(), profiles_.selectedProfileID(),
        profiles_.selectedControl(), keyLights_.keyboardView(), keyLights_.lightKeys(), keyLights_.status(),
        profiles_.modeState(), model_.modifierSwap,
        // What the problems are checked against.
        model_.installedApps, model_.hasLoadedApps, model_.shortcuts);
    subscriptions_.push_back(model_.pathAnswersChanged().subscribe([this] { refresh(); }));
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, &KeyboardIllustration::refresh);
    refresh();
    placeSeal();
    // Frames flow while the drawing is on screen in an active window.
    clockBinding_ = std::make_unique<SimulationClockBinding>(this, lightSource_->clock());
}

// Defined here and not in the header because shown_ owns a Shown, whose full definition exists
// only in this file and is needed to delete it.
KeyboardIllustration::~KeyboardIllustration() = default;

// The rectangle of the case without the spill around it. With a unit of 40 and a layout 15 wide
// and 5 high, it starts at 36, 36 and measures 40 * 15.9 = 636 by 40 * 6.1 = 244, the lip adding
// to the height alone. The spill offset must stay the one placementRect uses, or the keys would
// slide off the case.
QRectF KeyboardIllustration::drawingRect() const {
    const double unit = metrics_.unit;
    return QRectF(unit * drawingSpill, unit * drawingSpill, unit * (metrics_.layoutWidth + 2 * drawingMargin),
                  unit * (metrics_.layoutHeight + 2 * drawingMargin + drawingLip));
}

// The spill counts on both sides: a drawing of 636 by 244 that starts at 36 gives a widget of 708
// by 316.
QSize KeyboardIllustration::sizeHint() const {
    const QRectF drawing = drawingRect();
    return QSizeF(drawing.width() + 2 * drawing.x(), drawing.height() + 2 * drawing.y()).toSize();
}

// A hidden button counts as absent: the buttons of passive keys stay in keys_ after the lights
// view is left, but they are no part of the functions view. The caller gets a null pointer for
// these as for an unknown id.
KeyboardKeyButton* KeyboardIllustration::keyButton(std::string_view placementID) const {
    const auto found = keys_.find(placementID);
    return found == keys_.end() || found->second->isHidden() ? nullptr : found->second;
}

QWidget* KeyboardIllustration::modifierKey(std::string_view placementID) const {
    const auto found = modifierKeys_.find(placementID);
    return found == modifierKeys_.end() || found->second->isHidden() ? nullptr : found->second;
}

// Answers from the snapshot and not from the clock, so it changes in refresh, just before
// simulatingChanged is emitted.
bool KeyboardIllustration::isSimulating() const {
    return shown_->isSimulating;
}

const SimulationClock& KeyboardIllustration::lightClock() const {
    return lightSource_->clock();
}

void KeyboardIllustration::refresh() {
    const Profile profile = profiles_.selectedProfile();
    const ResolvedBindings bindings = profiles_.bindings();
    const Configuration& configuration = profiles_.configuration().value();
    const bool isConnected = keyLights_.status().value().isDeviceConnected;
    const ResolvedTheme theme = Palette::theme();
    ControlPresentations presentations(bindings, profile, profiles_.modeState().value(),
                                       configuration.routines);
    std::vector<KeycapGlyph> glyphs;
    std::vector<std::optional<std::string>> problems;
    for (const KeyPresentation& key : presentations.keys) {
        glyphs.push_back(KeycapGlyph::resolve(key.action, profiles_.services()));
        problems.push_back(model_.problem(key.action, configuration.routines));
    }
    const BoardColorMap boardColors = shownLightColors(configuration, profiles_.selectedProfileID().value());
    const PlacementLights& boardLights = SimulationGeometry::r38().lightKeys();
    std::vector<std::optional<KeyColor>> lightColors;
    for (const KeyPlacement& placement : layout_.placements()) {
        const auto light = boardLights.find(placement.id);
        const auto color = light == boardLights.end() ? boardColors.end() : boardColors.find(light->second);
        lightColors.push_back(color == boardColors.end() ? std::nullopt : std::optional(color->second));
    }
    const KeyboardView view = keyLights_.keyboardView().value();
    const bool viewChanged = !shown_ || shown_->view != view;
    const bool wasSimulating = shown_ && shown_->isSimulating;
    const bool isSimulating = lightSource_->clock().plan().kind() != LightSimulationPlan::Kind::none;
    const KeyboardTones tones = theme.keyboardTones(isConnected, isSimulating);
    const ModifierSwapStatus swap = model_.modifierSwap.value();
    // The base shows only the look, the tones, the swap and the view: a change of selection or of
    // a key's function leaves it as it is.
    const bool baseChanged = viewChanged || shown_->isSimulating != isSimulating || shown_->theme != theme ||
                             shown_->tones != tones || shown_->swap != swap;
    shown_ = std::make_unique<Shown>(Shown{
        .view = view,
        .isConnected = isConnected,
        .isSimulating = isSimulating,
        .theme = theme,
        .tones = tones,
        .swap = swap,
        .selected = profiles_.selectedControl().value(),
        .lightSelection = keyLights_.lightKeys().value(),
        .presentations = std::move(presentations),
        .glyphs = std::move(glyphs),
        .problems = std::move(problems),
        .lightColors = std::move(lightColors),
    });
    if (baseChanged) {
        ++baseLook_;
    }
    passiveCaps_ = QPixmap();
    std::ranges::for_each(keyLayers_, &KeycapLayers::clear);
    sharedKeyLayers_.clear();
    std::ranges::for_each(passiveGlows_, &KeptGlow::clear);
    knob_.clear();
    if (viewChanged || keys_.empty()) {
        rebuildKeys();
    }
    for (const ConfigurableKey& key : layout_.configurableKeys()) {
        const auto index = static_cast<std::size_t>(key.control);
        KeyboardKeyButton* button = keys_.at(key.placement.id);
        const KeyPresentation& presentation = shown_->presentations.keys[index];
        if (shown_->view == KeyboardView::functions) {
            const auto& problem = shown_->problems[index];
            button->setAccessibleName(qText(presentation.accessibilityLabel()));
            button->setAccessibleValue(problem ? qText(*problem) : QString());
            button->setAccessibleDescription(qTranslated("Mostra as opções desta tecla"));
            button->setToolTip(plainToolTip(qText(problem.value_or(presentation.accessibilityLabel()))));
            button->setSelected(shown_->selected == ControlID::key(key.control));
        }
    }
    const std::vector<KeyPlacement>& placements = layout_.placements();
    for (std::size_t index = 0; index < placements.size(); ++index) {
        const KeyPlacement& placement = placements[index];
        const auto found = keys_.find(placement.id);
        if (found == keys_.end() || placement.spec.role.kind() == KeyRole::Kind::knob ||
            shown_->view != KeyboardView::lights) {
            continue;
        }
        KeyboardKeyButton* button = found->second;
        // Every key with a colour has a board light, which a simulation lights in its place: the
        // key's own colour is only told while it shows.
        const std::optional<KeyColor>& color = shown_->lightColors[index];
        const bool showsColor = color && !isSimulating;
        // The space bar has no legend printed on it; a screen reader still names it.
        const QString spoken =
            placement.spec.legend.empty() ? qTranslated("Espaço") : qText(placement.spec.legend);
        button->setAccessibleName(spoken);
        button->setToolTip(plainToolTip(spoken));
        button->setAccessibleValue(showsColor ? qText(L10n::tr("Cor %@", KeyColorNames::name(*color)))
                                              : QString());
        button->setSelected(shown_->lightSelection.ids.contains(placement.id));
    }
    if (const auto knob = layout_.knob()) {
        KeyboardKeyButton* dial = keys_.at(knob->id);
        dial->setAccessibleName(qText(shown_->presentations.knob.accessibilityLabel()));
        dial->setAccessibleDescription(qTranslated("Mostra as opções do knob"));
        dial->setToolTip(plainToolTip(qText(shown_->presentations.knob.accessibilityLabel())));
        // Either page of the knob's panel belongs to the dial.
        dial->setSelected(shown_->selected == ControlID::knobRotation() ||
                          shown_->selected == ControlID::key(KeyControl::knobPress));
        dial->setEnabled(shown_->view == KeyboardView::functions);
    }
    for (const KeyPlacement& placement : layout_.passiveKeys()) {
        const auto found = modifierKeys_.find(placement.id);
        if (found == modifierKeys_.end()) {
            continue;
        }
        const std::optional<ModifierFace> modifierFace =
            ModifierFace::of(*placement.spec.pcModifier, shown_->swap);
        found->second->setVisible(modifierFace && shown_->view == KeyboardView::functions);
        const QString help = modifierFace ? qText(modifierFace->help()) : QString();
        found->second->setAccessibleName(help);
        found->second->setToolTip(plainToolTip(help));
    }
    update();
    if (isSimulating != wasSimulating) {
        emit simulatingChanged();
    }
}

// Only the keys whose light changed are repainted; a light that starts or stops being simulated
// changes the tones of the whole drawing. What is repainted is the one rectangle around them: Qt's
// raster engine draws through a clip of many rectangles in spans, which it hands to its thread
// pool once they are many, waking its threads for every image drawn; through one rectangle it
// copies each image's rows straight, and the keys inside whose light did not change are drawn
// from the image they keep.
void KeyboardIllustration::showFrame(const SimulationFrame& frame) {
    seal_->setShown(frame.plan.isPreview());
    // Refresh drops every kept image, so it runs only when the simulation starts or stops and not
    // for each frame.
    if ((frame.plan.kind() != LightSimulationPlan::Kind::none) != shown_->isSimulating) {
        refresh();
    }
    frame.placementLights(frameLights_);
    const std::vector<KeyPlacement>& placements = layout_.placements();
    QRect changed;
    for (std::size_t index = 0; index < placements.size(); ++index) {
        // A placement unknown to the standard layout compares as dark with dark and never asks for
        // a repaint. For the others a light that is the same as in the last frame adds nothing to
        // the area, and a frame that changes no light repaints nothing.
        const std::optional<std::size_t>& standard = standardIndex_[index];
        const std::optional<SimulatedLight> light = standard ? frameLights_[*standard] : std::nullopt;
        if (lights_[index] != light) {
            lights_[index] = light;
            changed |= keyArea(placements[index]);
        }
    }
    if (!changed.isEmpty()) {
        update(changed);
    }
}

// The first refresh makes the buttons after the seal, and Qt stacks newer children above older
// ones; raising the seal puts it over them again.
void KeyboardIllustration::placeSeal() {
    seal_->placeUnder(drawingRect().toAlignedRect());
    seal_->raise();
}

// Gives the lights view a single tab stop: Tab enters the keys at one of them and the arrows move
// between them. In the functions view each key can be reached with Tab. When the lights view is
// given an id that has no button, the first visible key in layout order becomes the stop.
void KeyboardIllustration::setFocusStop(const std::string& placementID) {
    const bool isLights = shown_->view == KeyboardView::lights;
    std::string stop = placementID;
    if (isLights && !keys_.contains(stop)) {
        const auto first = std::ranges::find_if(layout_.placements(), [this](const KeyPlacement& placement) {
            const auto found = keys_.find(placement.id);
            return found != keys_.end() && !found->second->isHidden();
        });
        stop = first != layout_.placements().end() ? first->id : std::string();
    }
    focusStop_ = stop;
    for (const auto& [id, key] : keys_) {
        // The keys that are not the stop still take focus by a click, and moveFocus can still give
        // it to them by code, since setFocus does not ask for a tab policy.
        key->setFocusPolicy(!isLights || id == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

// Collects the visible keys' frames and, at the same indices, their buttons, so that the index the
// neighbour search returns leads back to a button. False means that the starting key is not among
// the visible ones, and the key press then goes on to the button.
bool KeyboardIllustration::moveFocus(const KeyboardKeyButton* from, ArrowDirection direction) {
    std::vector<Rect> frames;
    std::vector<KeyboardKeyButton*> shownKeys;
    std::optional<std::size_t> start;
    for (const KeyPlacement& placement : layout_.placements()) {
        const auto found = keys_.find(placement.id);
        if (found == keys_.end() || found->second->isHidden()) {
            continue;
        }
        const QRect frame = found->second->geometry();
        if (found->second == from) {
            start = frames.size();
        }
        frames.push_back({static_cast<double>(frame.x()), static_cast<double>(frame.y()),
                          static_cast<double>(frame.width()), static_cast<double>(frame.height())});
        shownKeys.push_back(found->second);
    }
    if (!start) {
        return false;
    }
    if (const std::optional<std::size_t> next = ArrowNeighbour::of(frames, *start, direction)) {
        shownKeys[*next]->setFocus(Qt::OtherFocusReason);
    }
    // At the drawing's edge the arrow stays on its key, as a list's does at its ends.
    return true;
}

// Watches the buttons for the focus and arrow handling of the lights view; in the functions view
// their events pass untouched.
bool KeyboardIllustration::eventFilter(QObject* watched, QEvent* event) {
    auto* key = qobject_cast<KeyboardKeyButton*>(watched);
    if (key == nullptr || shown_->view != KeyboardView::lights) {
        return QWidget::eventFilter(watched, event);
    }
    // Whichever way focus arrives, by click, arrow or code, the key that has it becomes the tab
    // stop, so that Tab later returns to it. The event is not consumed, since the button still
    // needs it; the comparison spares resetting all policies when the stop stays the same.
    if (event->type() == QEvent::FocusIn && key->placementID() != focusStop_) {
        setFocusStop(key->placementID());
    } else if (event->type() == QEvent::KeyPress) {
        const auto* press = static_cast<QKeyEvent*>(event);
        // Arrow keys can carry the keypad modifier, as they do on macOS, so it counts as no
        // modifier. Arrows with Shift, Control or another modifier are passed on.
        if (press->modifiers() == Qt::NoModifier || press->modifiers() == Qt::KeypadModifier) {
            switch (press->key()) {
            case Qt::Key_Left:
                return moveFocus(key, ArrowDirection::left);
            case Qt::Key_Right:
                return moveFocus(key, ArrowDirection::right);
            case Qt::Key_Up:
                return moveFocus(key, ArrowDirection::up);
            case Qt::Key_Down:
                return moveFocus(key, ArrowDirection::down);
            default:
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void KeyboardIllustration::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        placeSeal();
    }
    QWidget::changeEvent(event);
}

// Which placements take the pointer depends on the view: the configurable keys and the knob in the
// functions view, every key in the lights view.
void KeyboardIllustration::rebuildKeys() {
    const double unit = metrics_.unit;
    // Buttons are made on first need and then kept: a passive key gets one when the lights view is
    // first shown, and a return to the functions view hides it instead of deleting it. Pointers to
    // a button therefore stay valid across view changes.
    for (const KeyPlacement& placement : layout_.placements()) {
        const KeyRole::Kind kind = placement.spec.role.kind();
        const bool takesPointer = kind != KeyRole::Kind::passive || shown_->view == KeyboardView::lights;
        auto found = keys_.find(placement.id);
        if (found == keys_.end()) {
            if (!takesPointer) {
                if (placement.spec.pcModifier && !modifierKeys_.contains(placement.id)) {
                    // A plain widget is enough here, as there is nothing to click: it carries the
                    // tooltip and accessible name that refresh gives it.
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
                    // The buttons are children and are deleted in QWidget's destructor, when this
                    // class's own members, keys_ among them, are already gone. The expired pointer
                    // stops the callback from reaching for them.
                    if (alive.lock()) {
                        repaintKey(keys_.at(id));
                    }
                },
                this);
            // The cap's size can be fractional, so the button takes the smallest whole rectangle
            // that covers it.
            button->setGeometry(placementRect(placement, unit).toAlignedRect());
            button->installEventFilter(this);
            connect(button, &QAbstractButton::clicked, this,
                    [this, id = placement.id, control = placement.spec.role.control(), isKnob] {
                        // One button serves both views, so the view is looked up at the click and
                        // not when the button is made.
                        if (shown_->view == KeyboardView::lights) {
                            keyLights_.clickLightKey(id, keys_.at(id)->clickExtendsSelection());
                        } else if (isKnob || control) {
                            // A click on the dial opens the rotation page, even if the press page
                            // was the last one shown.
                            const ControlID selected =
                                isKnob ? ControlID::knobRotation() : ControlID::key(*control);
                            withMotion(MainMotion::swap, [&] { profiles_.selectedControl().set(selected); });
                        }
                    });
            found = keys_.emplace(placement.id, button).first;
        }
        found->second->setVisible(takesPointer);
    }
    // The key holding the focus as the view changes stays the stop.
    const auto focused = std::ranges::find_if(keys_, [](const auto& key) { return key.second->hasFocus(); });
    // This runs even when no key has focus, because buttons just made need their policy and the
    // policies differ between the views.
    setFocusStop(focused != keys_.end() ? focused->first : focusStop_);
    // Tab order follows the layout, row by row.
    QWidget* previous = nullptr;
    for (const KeyPlacement& placement : layout_.placements()) {
        const auto found = keys_.find(placement.id);
        if (found == keys_.end() || found->second->isHidden()) {
            continue;
        }
        // Each visible key is chained to the one before it: for keys A, B and C the calls are A to
        // B and B to C. Hidden keys are skipped, so the chain does not run through them.
        if (previous) {
            setTabOrder(previous, found->second);
        }
        previous = found->second;
    }
}

void KeyboardIllustration::repaintKey(const KeyboardKeyButton* key) {
    // Glow and ring reach past the button, so its bare rectangle would leave their edges stale.
    // With a unit of 42 the spill is 18.9, rounded up to 19 points on each side.
    const int spill = static_cast<int>(std::ceil(metrics_.unit * keySpill));
    update(key->geometry().adjusted(-spill, -spill, spill, spill));
}

// The same reach as in repaintKey, but from the placement, which also works for keys without a
// button. The paint methods test it against the dirty region, so it must cover all that a key
// draws.
QRect KeyboardIllustration::keyArea(const KeyPlacement& placement) const {
    const double spill = metrics_.unit * keySpill;
    return placementRect(placement, metrics_.unit).adjusted(-spill, -spill, spill, spill).toAlignedRect();
}

// The opacity is applied as the kept images are drawn and is not part of them, so a fade repaints
// without making them again.
void KeyboardIllustration::setDrawingOpacity(double opacity) {
    if (opacity != opacity_) {
        opacity_ = opacity;
        update();
    }
}

void KeyboardIllustration::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity_);
    // Until the case is first drawn the drawing shows nothing: no key stands without it.
    if (!paintBase(painter)) {
        return;
    }
    if (shown_->view == KeyboardView::functions) {
        if (shown_->isSimulating) {
            paintPassiveLights(painter, event->region());
            paintPassiveCaps(painter);
        }
        paintFunctionKeys(painter, event->region());
    } else {
        paintLightKeys(painter, event->region());
    }
    paintKnob(painter, event->region());
}

// What stays the same until the look, the size, the modifier swap or the simulation changes is
// drawn once into a pixmap of the widget's size, at the ratio of what is painted on (for a render
// finer than the screen's).
void KeyboardIllustration::drawLayer(QPainter& painter, QPixmap& layer,
                                     const std::function<void(QPainter&)>& paint) {
    const double ratio = layerRatioOf(painter);
    if (layer.isNull() || layer.devicePixelRatio() != ratio) {
        layer = QPixmap((QSizeF(size()) * ratio).toSize());
        layer.setDevicePixelRatio(ratio);
        layer.fill(Qt::transparent);
        QPainter onLayer(&layer);
        onLayer.setRenderHint(QPainter::Antialiasing);
        paint(onLayer);
    }
    painter.drawPixmap(QPointF(0, 0), layer);
}

// The case and, in the functions view while no light is simulated, the passive keys: a layer like
// the others, made from copies of what it shows, since its first one is made on a worker thread
// (every legend is shaped in it, at its fitted size).
bool KeyboardIllustration::paintBase(QPainter& painter) {
    const double ratio = layerRatioOf(painter);
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const std::size_t look = qHashMulti(0, baseLook_, ratio, pixels.width(), pixels.height());
    const QImage* base = base_.kept(look);
    if (base == nullptr) {
        base = base_.make(look, baseMaking(ratio, pixels));
    }
    if (base == nullptr) {
        return false;
    }
    painter.drawImage(QPointF(0, 0), *base);
    return true;
}

DeferredPicture::Making KeyboardIllustration::baseMaking(double ratio, QSize pixels) const {
    return [ratio, pixels, origin = drawingRect().topLeft(), metrics = metrics_, layout = layout_,
            tones = shown_->tones, swap = shown_->swap,
            withPassiveKeys = shown_->view == KeyboardView::functions && !shown_->isSimulating] {
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        {
            QPainter layer(&image);
            layer.setRenderHint(QPainter::Antialiasing);
            layer.save();
            layer.translate(origin);
            paintKeyboardCase(layer, metrics, KeyboardPalette(tones));
            layer.restore();
            if (withPassiveKeys) {
                paintPassiveKeysOf(layer, layout, metrics.unit, passiveKeycapColors(tones, std::nullopt),
                                   tones, swap);
            }
        }
        return image;
    };
}

// While a light is simulated the passive caps keep a layer of their own, without the light
// under them; a frame draws only that light anew, for the keys whose light changed.
void KeyboardIllustration::paintPassiveCaps(QPainter& painter) {
    drawLayer(painter, passiveCaps_, [this](QPainter& layer) {
        KeycapColors unlit = passiveKeycapColors(shown_->tones, std::nullopt);
        unlit.underglow = clearTone;
        paintPassiveKeysOf(layer, layout_, metrics_.unit, unlit, shown_->tones, shown_->swap);
    });
}

void KeyboardIllustration::paintPassiveLights(QPainter& painter, const QRegion& dirty) {
    const std::vector<KeyPlacement>& placements = layout_.placements();
    for (std::size_t index = 0; index < placements.size(); ++index) {
        const KeyPlacement& placement = placements[index];
        // Keys outside the dirty region are skipped, so a frame that changes a few lights costs
        // little for the rest.
        if (placement.spec.role.kind() == KeyRole::Kind::passive && dirty.intersects(keyArea(placement))) {
            const QRectF cap = placementRect(placement, metrics_.unit);
            passiveGlows_[index].paint(painter, keycapPaintedBounds(cap, metrics_.unit),
                                       passiveKeycapColors(shown_->tones, lights_[index]).underglow,
                                       [&](QPainter& onto, const Tone& tone) {
                                           paintKeycapUnderglow(onto, cap, metrics_.unit, tone);
                                       });
        }
    }
}

void KeyboardIllustration::paintFunctionKeys(QPainter& painter, const QRegion& dirty) {
    const double unit = metrics_.unit;
    const std::vector<KeyPlacement>& placements = layout_.placements();
    for (std::size_t index = 0; index < placements.size(); ++index) {
        const KeyPlacement& placement = placements[index];
        const std::optional<KeyControl> control = placement.spec.role.control();
        // Placements without a control are not drawn here: the passive keys belong to the base or
        // to the simulation's layers.
        if (!control || !dirty.intersects(keyArea(placement))) {
            continue;
        }
        const KeyboardKeyButton* button = keys_.at(placement.id);
        const QRectF cap = placementRect(placement, unit);
        const auto controlIndex = static_cast<std::size_t>(*control);
        const KeyPresentation& presentation = shown_->presentations.keys[controlIndex];
        // Selection and hover go into the look and press into the surface, each as the button's
        // motion gives it at this moment, so a key in transition is painted partway.
        const KeyMotion motion = button->motion();
        const std::optional<Tone> keyColor =
            presentation.color ? std::optional(toneOf(*presentation.color)) : std::nullopt;
        const ConfigurableKeycapLook look = configurableKeycapLook(
            presentation, {shown_->problems[controlIndex].has_value(), motion.selection, motion.hover},
            keyColor, lights_[index], shown_->tones, shown_->theme);
        const SelectionRingLook ring =
            selectionRingLook(unit, motion.selection, button->controlState().isFocused, shown_->theme);
        // The glow goes under the cap and the ring over it. Both are painted directly and not into
        // the key's kept layers.
        paintSelectionGlow(painter, cap, unit, ring, false);
        keyLayers_[index].paint(
            painter, cap, unit, look,
            configurableKeycapSurface(unit, look, shown_->glyphs[controlIndex], *control, motion.press),
            sharedKeyLayers_);
        paintSelectionRing(painter, cap, unit, ring, false);
    }
}

void KeyboardIllustration::paintLightKeys(QPainter& painter, const QRegion& dirty) {
    const double unit = metrics_.unit;
    const std::vector<KeyPlacement>& placements = layout_.placements();
    for (std::size_t index = 0; index < placements.size(); ++index) {
        const KeyPlacement& placement = placements[index];
        if (placement.spec.role.kind() == KeyRole::Kind::knob || !dirty.intersects(keyArea(placement))) {
            continue;
        }
        // The lookup relies on rebuildKeys having given each placement a button for the lights
        // view, passive keys included.
        const KeyboardKeyButton* button = keys_.at(placement.id);
        const QRectF cap = placementRect(placement, unit);
        const ControlState state = button->controlState();
        const KeyMotion motion = button->motion();
        // Only the pointer and the ring move here: the wash leaves a selected key and the cap
        // goes down at once.
        const LightKeycapLook look =
            lightKeycapLook(shown_->lightColors[index], lights_[index], button->isSelected(), motion.hover,
                            shown_->tones, shown_->theme);
        const SelectionRingLook ring =
            selectionRingLook(unit, motion.selection, state.isFocused, shown_->theme);
        paintSelectionGlow(painter, cap, unit, ring, false);
        keyLayers_[index].paint(
            painter, cap, unit, look,
            lightKeycapSurface(unit, look, placement.spec.legend, state.isPressed ? 1 : 0), sharedKeyLayers_);
        paintSelectionRing(painter, cap, unit, ring, false);
    }
}

void KeyboardIllustration::paintKnob(QPainter& painter, const QRegion& dirty) {
    const auto knob = layout_.knob();
    // A layout may have no knob, and then there is nothing to draw.
    if (!knob || !dirty.intersects(keyArea(*knob))) {
        return;
    }
    const double unit = metrics_.unit;
    const KeyboardKeyButton* dial = keys_.at(knob->id);
    const KnobPresentation& presentation = shown_->presentations.knob;
    const std::optional<Tone> pressColor =
        presentation.pressColor ? std::optional(toneOf(*presentation.pressColor)) : std::nullopt;
    const bool isFunctions = shown_->view == KeyboardView::functions;
    // The lights view shows the dial dimmed, without its hover, press or ring.
    const KeyMotion motion = isFunctions ? dial->motion() : KeyMotion{};
    // A selected dial shows no hover wash.
    const KnobFaceLook look = knobFaceLook(presentation, motion.hover * (1 - motion.selection), pressColor,
                                           shown_->tones, shown_->theme);
    const QRectF face = placementRect(*knob, unit);
    const SelectionRingLook ring = selectionRingLook(
        unit, motion.selection, isFunctions && dial->controlState().isFocused, shown_->theme);
    // Gathers what can differ from one paint to the next. The tones, which the closure also reads,
    // change only in refresh, and that clears knob_.
    const KnobShown shown{look, motion.press, ring, isFunctions};
    knob_.paint(painter, keyArea(*knob), shown, [&](QPainter& onto) {
        onto.save();
        // Multiplied and not set, so that an opacity already on the painter is kept.
        onto.setOpacity(onto.opacity() * (isFunctions ? 1 : 0.5));
        paintSelectionGlow(onto, face, unit, ring, true);
        onto.save();
        // A full press shrinks the face to 0.96 of its size and a half press to 0.98. Moving to
        // the centre and back around the scaling keeps the dial in place, and the inner save and
        // restore leave the ring at full size.
        const double scale = 1 - 0.04 * shown.press;
        onto.translate(face.center());
        onto.scale(scale, scale);
        onto.translate(-face.center());
        paintKnobFace(onto, face, unit, look, KeyboardPalette(shown_->tones));
        onto.restore();
        paintSelectionRing(onto, face, unit, ring, true);
        onto.restore();
    });
}

} // namespace kestrune

#include "moc_KeyboardIllustration.cpp"
