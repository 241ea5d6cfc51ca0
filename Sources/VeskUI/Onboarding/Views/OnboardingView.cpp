/*
 * Runs the onboarding by showing one step view at a time under a row of progress dots. A step's
 * back or forward callback reaches move(), which asks the session to change step, and only if it
 * did does showStep() build the new view, settle the focus, fade between the two and drop the old
 * one. The session lives in the view and outlasts the single steps, while cameBack_ carries the
 * direction of a move into the next showStep(). The backdrop is a child outside the layout, so the
 * view sizes it by hand.
 */
#include "VeskUI/Onboarding/Views/OnboardingView.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/ContentFades.hpp"
#include "VeskUI/Design/Views/FocusSuccession.hpp"
#include "VeskUI/Design/Views/WindowBackdrop.hpp"
#include "VeskUI/Device/DeviceStore.hpp"
#include "VeskUI/Onboarding/Views/OnboardingControls.hpp"
#include "VeskUI/Onboarding/Views/OnboardingSteps.hpp"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr double onboardingDotSize = 8;
constexpr double onboardingWideDot = 26;
constexpr double onboardingDotSpacing = 8;

// The accent's glow from the top edge, over the window's backdrop.
class OnboardingBackdrop final : public QWidget {
public:
    // The glow is a plain child of the window backdrop, so it paints over it. This object filters
    // its events and does the painting, which saves a class of its own.
    explicit OnboardingBackdrop(QWidget* parent)
        : QWidget(parent) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* window = new WindowBackdrop;
        layout->addWidget(window);
        auto* glow = new QWidget(window);
        glow_ = glow;
        glow->setAttribute(Qt::WA_TransparentForMouseEvents);
        glow->installEventFilter(this);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // No layout manages the glow, so it has to follow each resize here.
        glow_->setGeometry(rect());
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == glow_ && event->type() == QEvent::Paint) {
            QPainter painter(glow_);
            // The gradient is centred on the middle of the top edge and fades out 520 pixels away:
            // the accent's opacity is 0.2 at the centre, 0.1 at 260 pixels and 0 from 520 on.
            QRadialGradient glow(QPointF(width() / 2.0, 0), 520);
            glow.setColorAt(0, colorOf(Palette::accent(), 0.2));
            glow.setColorAt(1, colorOf(Palette::accent(), 0));
            painter.fillRect(glow_->rect(), glow);
            // Returning true ends the paint event here, so the glow widget's own handler does not
            // run.
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    QWidget* glow_;
};

} // namespace

OnboardingProgressDots::OnboardingProgressDots(OnboardingStep current, QWidget* parent)
    : QWidget(parent)
    , current_(current)
    , place_(this, Theme::Motion::smooth, [this] { update(); }) {
    // Positions count from 1 and places from 0. Jumping first means that setCurrent below sets the
    // target the place already has, so the dots do not slide in when first shown.
    place_.jumpTo(OnboardingFlow::position(current_) - 1);
    setFixedSize(sizeHint());
    setCurrent(current);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void OnboardingProgressDots::setCurrent(OnboardingStep current) {
    current_ = current;
    const int position = OnboardingFlow::position(current_);
    setAccessibleName(
        qText(L10n::tr("Passo %@ de %@: %@", std::to_string(position),
                       std::to_string(OnboardingFlow::steps().size()), L10n::tr(current_.shortTitle()))));
    place_.setTarget(position - 1);
}

// Room for one wide capsule and the others narrow, with gaps between them. Five steps, for
// example, would take 4 * (8 + 8) + 26 = 90 by 8 pixels.
QSize OnboardingProgressDots::sizeHint() const {
    const auto count = static_cast<double>(OnboardingFlow::steps().size());
    return QSizeF((count - 1) * (onboardingDotSize + onboardingDotSpacing) + onboardingWideDot,
                  onboardingDotSize)
        .toSize();
}

void OnboardingProgressDots::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double place = place_.value();
    double x = 0;
    for (std::size_t index = 0; index < OnboardingFlow::steps().size(); ++index) {
        // Each capsule widens as the current place comes to it and narrows as it leaves.
        const double nearness = std::clamp(1 - std::abs(place - static_cast<double>(index)), 0.0, 1.0);
        // What one capsule loses its neighbour gains, so the row keeps its length while the place
        // moves between them. At place 1.25, index 1 has nearness 0.75 and width 21.5, index 2 has
        // 0.25 and 12.5, together 34 = 26 + 8.
        const double width = onboardingDotSize + (onboardingWideDot - onboardingDotSize) * nearness;
        const int current = OnboardingFlow::position(current_) - 1;
        // Colours follow current_ and not the moving place, so they switch at once while the
        // widths still move. Steps already passed are a faint accent, the current one a full
        // accent, and later ones grey fill.
        const Tone tone = static_cast<int>(index) <= current ? Palette::accent() : Palette::fillPressed();
        const double opacity = static_cast<int>(index) < current ? 0.45 : 1;
        painter.fillPath(pillPath(QRectF(x, 0, width, onboardingDotSize)), colorOf(tone, opacity));
        x += width + onboardingDotSpacing;
    }
}

// session_ is declared before dots_, so its step is known when the dots are made. The layout has
// to exist before showStep(), which fetches it through layout().
OnboardingView::OnboardingView(OnboardingAccess access, std::optional<OnboardingStep> initial,
                               QWidget* parent)
    : QWidget(parent)
    , access_(access)
    , session_(initial.value_or(OnboardingFlow::initialStep(
          access.status.value(), access.device.configuration().value().device.has_value())))
    , dots_(new OnboardingProgressDots(session_.step())) {
    backdrop_ = new OnboardingBackdrop(this);
    backdrop_->lower();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 24, 0, 0);
    column->setSpacing(0);
    column->addWidget(dots_, 0, Qt::AlignHCenter);
    showStep();
}

// Left to the base class, the step would be deleted only after session_, to which the device step
// holds a reference.
OnboardingView::~OnboardingView() {
    // The step goes first, while the view it sits in still stands: leaving may change what it was given.
    delete stepView_;
}

void OnboardingView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    backdrop_->setGeometry(rect());
}

// Builds the view for the session's current step and puts it in place of the shown one. The
// constructor calls it with no step shown yet; after that it runs only when the session has moved.
void OnboardingView::showStep() {
    const OnboardingStep step = session_.step();
    dots_->setCurrent(step);
    const OnboardingMoves moves{[this] { move(&OnboardingSession::moveBack); },
                                [this] { move(&OnboardingSession::moveForward); }};
    // Read and cleared in one go, so the direction counts for this step only.
    const bool cameBack = cameBack_;
    cameBack_ = false;
    QWidget* view = nullptr;
    switch (step.kind()) {
    case OnboardingStep::Kind::welcome:
        view = new OnboardingWelcomeStep(moves.forward);
        break;
    case OnboardingStep::Kind::permission:
        // A step of the permission kind must carry its permission, as the optional is dereferenced
        // unchecked.
        view = new OnboardingPermissionStep(access_, *step.askedPermission(), moves);
        break;
    case OnboardingStep::Kind::device:
        view = new OnboardingDeviceStep(access_, session_, moves);
        break;
    case OnboardingStep::Kind::done:
        view = new OnboardingDoneStep(access_, moves.back);
        break;
    }
    auto* column = static_cast<QVBoxLayout*>(layout());
    FocusSuccession::startsOver(view);
    // The first step too: Return starts at once. A step come back to keeps the focus on "Back",
    // where the person was, so that Return goes on back.
    FocusSuccession::offerFocus(view,
                                cameBack ? view->findChild<QWidget*>(onboardingBackButtonName) : nullptr);
    // The old step fades out as the new one fades in, on the spring the dots move with.
    crossFade(stepView_, view, Theme::Motion::smooth);
    if (stepView_ != nullptr) {
        // Hidden first, so that what it runs while shown stops now.
        stepView_->hide();
        column->removeWidget(stepView_);
        // The move usually starts from a button inside the old step, whose click is still running.
        // Deleting the step now would destroy that button under its own signal, so it waits for
        // the event loop.
        stepView_->deleteLater();
    }
    stepView_ = view;
    column->addWidget(stepView_, 1);
    stepView_->show();
}

void OnboardingView::move(bool (OnboardingSession::*towards)()) {
    // At either end the session stays where it is, and so does the step shown.
    if ((session_.*towards)()) {
        // Set only after the session has really moved, so a refused "Back" leaves no mark on a
        // later step.
        cameBack_ = towards == &OnboardingSession::moveBack;
        showStep();
    }
}

} // namespace kestrune

#include "moc_OnboardingView.cpp"
