/*
 * Places the keyboard tab's pieces by hand and keeps them in step with the area's size and the
 * store's view. A resize or a layout request runs followSize, which works out a new layout from
 * the size and the panel's least height, and place then moves the pieces to it. When that layout
 * brings another key unit to a visible area, a picture of the stage stands in for it until the
 * rest timer makes a new stage. Clicks go the other way: the switch and empty space write to the
 * store, whose observers update the switch and the panel.
 */
#include "VeskUI/Window/KeyboardArea.hpp"

#include "VeskUI/Design/MotionScope.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"
#include "VeskUI/Design/Views/SegmentedControl.hpp"
#include "VeskUI/Keyboard/KeyboardViews.hpp"
#include "VeskUI/Keyboard/Views/KeyboardIllustration.hpp"
#include "VeskUI/Keyboard/Views/KeyboardStage.hpp"
#include "VeskUI/Store/AppStore.hpp"
#include "VeskUI/Window/ConfigPanel.hpp"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <ranges>

namespace kestrune {

namespace {

constexpr int profileBarHeight = 48;

QRect pointsRect(const Rect& rect) {
    // Rounds outwards to whole pixels, so no part of the frame is lost: x 10.4 with width 20.2
    // becomes x 10 with width 21.
    return QRectF(rect.x, rect.y, rect.width, rect.height).toAlignedRect();
}

// The first string must be the view's raw value, since refresh selects by rawValue and the click
// handler reads the view back with fromRaw.
SegmentedControl::Option keyboardViewOption(KeyboardView view) {
    return view == KeyboardView::functions
               ? SegmentedControl::Option{"functions", qTranslated("Funções"), "keyboard"}
               : SegmentedControl::Option{"lights", qTranslated("Luzes"), "sparkles"};
}

// Where the stage puts the drawing, in the stage's own coordinates.
QRectF drawingInStage(const KeyboardStage& stage) {
    const int haloReach = stage.layout() ? stage.layout()->contentsMargins().top() : 0;
    const KeyboardIllustration& drawing = *stage.illustration();
    return drawing.drawingRect().translated((stage.width() - drawing.width()) / 2.0, haloReach);
}

} // namespace

KeyboardViewSwitch::KeyboardViewSwitch(AppStore& store, QWidget* parent)
    : QWidget(parent)
    , store_(store) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    setAccessibleName(qTranslated("O que mostrar no teclado"));
    refresh();
    subscriptions_.push_back(store_.configuration.observe([this](const auto&) { refresh(); }));
    subscriptions_.push_back(store_.keyboardView.observe([this](const auto&) { refresh(); }));
}

void KeyboardViewSwitch::refresh() {
    const std::vector<KeyboardView> offered = availableKeyboardViews(store_.services());
    const std::string selection(rawValue(store_.keyboardView.value()));
    // With an unchanged offer the control stays and just its selection moves, so an ordinary
    // change of view does not delete the control whose click caused it. The second test makes sure
    // that a control exists exactly when there are two or more views.
    if (offered == offered_ && (control_ == nullptr) == (offered.size() < 2)) {
        if (control_) {
            control_->setSelection(selection);
        }
        return;
    }
    offered_ = offered;
    delete control_;
    control_ = nullptr;
    if (offered_.size() < 2) {
        return;
    }
    std::vector<SegmentedControl::Option> options;
    for (const KeyboardView view : offered_) {
        options.push_back(keyboardViewOption(view));
    }
    control_ = new SegmentedControl(
        std::move(options), selection, true, std::nullopt, SegmentedControl::Size::regular,
        [this](const std::string& value) {
            const std::optional<KeyboardView> view = fromRaw<KeyboardView>(value);
            // The offer is read again at the click, because the services may have changed since
            // the options were built; a view no longer offered is ignored.
            const std::vector<KeyboardView> available = availableKeyboardViews(store_.services());
            if (view && std::ranges::find(available, *view) != available.end()) {
                withMotion(MainMotion::swap, [&] {
                    if (*view == KeyboardView::lights) {
                        store_.keyLights().openLights();
                    } else {
                        store_.keyboardView.set(*view);
                    }
                });
            }
        },
        this);
    layout()->addWidget(control_);
    layout()->setAlignment(control_, Qt::AlignCenter);
    // A child made after its parent is on screen starts hidden.
    control_->show();
}

KeyboardArea::KeyboardArea(AppStore& store, MainModel& model, KeyboardHosts hosts, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , model_(model)
    , hosts_(std::move(hosts))
    , layout_(ItemSize{}, KeyboardLayout::r38())
    , switch_(new KeyboardViewSwitch(store, this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (hosts_.profileBar) {
        profileBar_ = hosts_.profileBar(this);
    }
    // This first stage uses the metrics of an empty size. The followSize call within showPanel
    // makes another if the real size gives a different unit.
    makeStage();
    showPanel(false);
    subscriptions_.push_back(store_.keyboardView.observe([this](const auto&) { showPanel(true); }));
}

KeyboardArea::~KeyboardArea() {
    rest_.cancel();
}

// Reads layout_.metrics, so layout_ must be up to date before the call. Dropping the picture ends
// the scaled state, and paintEvent then draws nothing.
void KeyboardArea::makeStage() {
    delete stage_;
    stage_ = new KeyboardStage(store_.profiles(), store_.keyLights(), model_, layout_.metrics, this);
    stage_->lower();
    // Shown before place, which skips a hidden stage and would leave this one unplaced.
    stage_->show();
    scaledPicture_ = QPixmap();
    place();
}

void KeyboardArea::showPanel(bool fades) {
    const KeyboardView view = store_.keyboardView.value();
    // panelView_ starts empty, so the constructor's call builds a panel; later calls for the same
    // view keep it and its state.
    if (panelView_ == view) {
        return;
    }
    panelView_ = view;
    QWidget* outgoing = panel_;
    if (view == KeyboardView::lights) {
        panel_ = hosts_.lightsPanel ? hosts_.lightsPanel(this) : new QWidget(this);
    } else {
        panel_ = new ConfigPanel(store_, model_, hosts_, this);
    }
    // The new panel first gets the current frame; followSize then asks for its own least height,
    // which can change the layout again.
    place();
    panel_->show();
    followSize();
    if (outgoing) {
        if (fades) {
            crossFade(outgoing, panel_, MainMotion::swap);
        }
        // The old panel may hold the control whose click brought the change: it goes afterwards.
        outgoing->hide();
        outgoing->deleteLater();
    }
}

void KeyboardArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    followSize();
}

bool KeyboardArea::event(QEvent* event) {
    // The panel is placed by hand, not by a layout: a change of what it shows (another effect's
    // controls, another section) comes here as its layout asks for another size.
    if (event->type() == QEvent::LayoutRequest) {
        followSize();
    }
    return QWidget::event(event);
}

double KeyboardArea::panelNeed() const {
    return panel_ ? panel_->minimumSizeHint().height() : 0;
}

void KeyboardArea::followSize() {
    const double need = panelNeed();
    // Below this height the window's content scrolls: the panel is never cut.
    setMinimumHeight(static_cast<int>(std::ceil(MainWindowLayout::leastHeight(KeyboardLayout::r38(), need))));
    // The size is read after the minimum is set, because raising the minimum can already have made
    // the widget taller.
    const MainWindowLayout layout({static_cast<double>(width()), static_cast<double>(height())},
                                  KeyboardLayout::r38(), need);
    const bool unitChanged = layout.metrics != layout_.metrics;
    layout_ = layout;
    if (!unitChanged) {
        place();
        return;
    }
    // Nobody sees a hidden area, so its new drawing is made at once without the scaled picture.
    if (!isVisible()) {
        makeStage();
        return;
    }
    // A live resize: the drawing last made, scaled, until the size rests.
    if (scaledPicture_.isNull()) {
        // Taken once per resize: later steps scale this same picture, so blur does not build up.
        // The unit must come from the drawing itself, because layout_ already holds the new one.
        // For a layout width of 16, a drawing 845 wide gives 845 / 16.9 = 50.
        scaledPicture_ = stage_->grab();
        pictureDrawing_ = drawingInStage(*stage_);
        // The drawing is the layout's width and a margin of 0.9 key units wide.
        pictureUnit_ = stage_->illustration()->drawingRect().width() / (layout_.metrics.layoutWidth + 0.9);
        stage_->hide();
    }
    place();
    update();
    // Each further change of unit restarts the wait: changes at 0, 100 and 200 ms lead to one new
    // stage at 350 ms.
    rest_.cancel();
    rest_ = store_.mainLoop().postAfter(resizeRest, [this, alive = std::weak_ptr(lifetime_)] {
        if (alive.lock()) {
            makeStage();
            update();
        }
    });
}

void KeyboardArea::place() {
    if (profileBar_) {
        profileBar_->setGeometry(0, 0, width(), profileBarHeight);
    }
    if (stage_ && !stage_->isHidden()) {
        // The stage reaches beyond the drawing for its halo; the drawing lands on the layout's frame.
        const QSize size(width(), stage_->sizeHint().height());
        // Resized before drawingInStage, which centres by the stage's width.
        stage_->resize(size);
        const QRectF drawing = drawingInStage(*stage_);
        // With the frame at y 60 and the drawing 24 below the stage's top, the stage goes to y 36.
        stage_->move(0, static_cast<int>(std::lround(layout_.keyboardFrame.y - drawing.y())));
    }
    switch_->setGeometry(pointsRect(layout_.switchFrame));
    if (panel_) {
        panel_->setGeometry(pointsRect(layout_.panelFrame));
    }
}

void KeyboardArea::paintEvent(QPaintEvent*) {
    if (scaledPicture_.isNull() || pictureUnit_ <= 0) {
        return;
    }
    // Going from a unit of 50 to 40 scales by 0.8. A drawing 100 from the picture's left edge then
    // lies 80 from it, so a frame at x 90 puts the picture at x 10.
    const double scale = layout_.metrics.unit / pictureUnit_;
    const QPointF origin(layout_.keyboardFrame.x - pictureDrawing_.x() * scale,
                         layout_.keyboardFrame.y - pictureDrawing_.y() * scale);
    // A pixmap's size is in device pixels: 2000 at a ratio of 2 is 1000 points, or 800 at a scale
    // of 0.8.
    const QSizeF size = QSizeF(scaledPicture_.size()) / scaledPicture_.devicePixelRatio() * scale;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(origin, size), scaledPicture_, QRectF(scaledPicture_.rect()));
}

void KeyboardArea::mousePressEvent(QMouseEvent* event) {
    // The drawing itself is not empty space, even between its keys.
    if (stage_ && !stage_->isHidden() &&
        drawingInStage(*stage_).translated(stage_->pos()).contains(event->position())) {
        event->accept();
        return;
    }
    event->accept();
    clickEmptySpace();
}

void KeyboardArea::clickEmptySpace() {
    withMotion(MainMotion::swap, [this] {
        // Clears just the selection of the view on screen; the other view's selection is kept for
        // the return to it.
        if (store_.keyboardView.value() == KeyboardView::lights) {
            store_.lightSelection.set(LightKeySelection::empty());
        } else if (store_.selectedControl.value()) {
            store_.selectedControl.set(std::nullopt);
        }
    });
}

} // namespace kestrune

#include "moc_KeyboardArea.cpp"
