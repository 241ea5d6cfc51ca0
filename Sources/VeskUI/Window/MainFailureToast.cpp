#include "VeskUI/Window/MainFailureToast.hpp"

#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/NoticeSurface.hpp"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>

namespace kestrune {

MainFailureToast::MainFailureToast(AppRuntime& runtime, Executor& mainLoop, QWidget* parent)
    : QWidget(parent)
    , runtime_(runtime)
    , timer_(runtime, mainLoop) {
    auto* frame = new QHBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    auto* surface = new NoticeSurface(this);
    frame->addWidget(surface);
    auto* row = new QHBoxLayout(surface);
    row->setSpacing(10);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new NoticeIcon(surface), 0, Qt::AlignTop);
    message_ = new QLabel(surface);
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->setFont(fontOf(Theme::Typography::body, this));
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    message_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(message_, 1, Qt::AlignTop);
    dismiss_ = new MainIconButton("xmark", qTranslated("Dispensar aviso"), {}, 24, surface);
    row->addWidget(dismiss_, 0, Qt::AlignTop);
    connect(dismiss_, &QAbstractButton::clicked, this, [this] { runtime_.dismissFailure(); });

    // The fade's effect lives only while the card fades: a card at rest draws as any widget.
    opacity_ = std::make_unique<AnimatedValue>(this, MainMotion::swap, [this] {
        const double opacity = opacity_->value();
        if (opacity >= 1) {
            setGraphicsEffect(nullptr);
        } else {
            auto* fade = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
            if (fade == nullptr) {
                fade = new QGraphicsOpacityEffect(this);
                setGraphicsEffect(fade);
            }
            fade->setOpacity(opacity);
        }
        if (opacity <= 0 && !runtime_.failureNotice.value()) {
            hide();
        }
    });
    hide();
    noticeChanges_ = runtime_.failureNotice.observe([this](const auto&) { present(); });
    present();
}

MainFailureToast::~MainFailureToast() = default;

QRect MainFailureToast::placement(const QSize& host) const {
    // The card itself is at most that wide and that far above the edge; its shadow lies around it.
    const QMargins shadow = NoticeSurface::shadowRoom;
    const int width =
        std::min(maximumWidth, host.width() - 2 * bottomMargin) + shadow.left() + shadow.right();
    const int height = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
    return {(host.width() - width) / 2, host.height() - bottomMargin + shadow.bottom() - height, width,
            height};
}

void MainFailureToast::present() {
    const std::optional<FailureNotice>& notice = runtime_.failureNotice.value();
    if (notice) {
        const QString message = qTranslated(notice->message);
        message_->setText(message);
        message_->setAccessibleName(message);
        setAccessibleName(message);
        if (isHidden()) {
            opacity_->jumpTo(0);
            show();
        }
        opacity_->setTarget(1);
    } else {
        opacity_->setTarget(0);
    }
    // The card's height is asked for at once, before the layouts have heard of the new text: a
    // message of two lines after one of one kept the old height and lost its second line.
    message_->parentWidget()->layout()->invalidate();
    message_->parentWidget()->updateGeometry();
    layout()->invalidate();
    emit placementChanged();
}

} // namespace kestrune

#include "moc_MainFailureToast.cpp"
