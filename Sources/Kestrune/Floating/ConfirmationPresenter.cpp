#include "Kestrune/Floating/ConfirmationPresenter.hpp"

#include "Kestrune/Floating/HeadsUpPanel.hpp"
#include "VeskRules/Catalog/CommandStrings.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Controls.hpp"
#include "VeskUI/Design/Kit.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Panels.hpp"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace kestrune {

namespace {

QLabel* text(const std::string& content, const Theme::TextStyle& style, const Tone& tone, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(qText(content));
    label->setFont(fontOf(style, parent));
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colorOf(tone));
    label->setPalette(palette);
    return label;
}

} // namespace

ConfirmationSheet::ConfirmationSheet(const ConfirmationRequest& request, std::function<void()> onCancel,
                                     std::function<void()> onConfirm, QWidget* parent)
    : QWidget(parent)
    , onCancel_(std::move(onCancel))
    , onConfirm_(std::move(onConfirm)) {
    setFixedWidth(340);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(new PanelTileIcon(request.symbolName, std::nullopt, true, 44, 20, this), 0,
                      Qt::AlignHCenter);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    texts->addWidget(text(request.question, Theme::Typography::headline, Palette::textPrimary(), this));
    QLabel* detail = text(request.detail, Theme::Typography::body, Palette::textSecondary(), this);
    detail->setAlignment(Qt::AlignHCenter);
    texts->addWidget(detail);
    column->addLayout(texts);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(16);
    buttons->setAlignment(Qt::AlignHCenter);
    cancel_ = new MainIconButton("xmark", qText(L10n::tr(CommandStrings::cancelButton)), {}, 38, this);
    confirm_ = new MainIconButton("checkmark", qText(L10n::tr(CommandStrings::confirmButton)),
                                  {.tint = std::nullopt, .isProminent = true, .isQuiet = false}, 38, this);
    buttons->addWidget(cancel_);
    buttons->addWidget(confirm_);
    column->addLayout(buttons);
    connect(cancel_, &QAbstractButton::clicked, this, [this] { onCancel_(); });
    connect(confirm_, &QAbstractButton::clicked, this, [this] { onConfirm_(); });
    setAccessibleName(qText(request.question));
    setFocusPolicy(Qt::StrongFocus);
}

void ConfirmationSheet::paintEvent(QPaintEvent*) {
    const ResolvedTheme theme = Palette::theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(rect(), 18), colorOf(theme.surfaces.surfaceHigh));
    painter.setPen(QPen(colorOf(theme.overlays.hairline), 1));
    painter.drawPath(roundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18));
}

void ConfirmationSheet::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        onCancel_();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        onConfirm_();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

ConfirmationPanelController& ConfirmationPanelController::shared() {
    static ConfirmationPanelController controller;
    return controller;
}

ConfirmationPanelController::ConfirmationPanelController() = default;

ConfirmationPanelController::~ConfirmationPanelController() = default;

ConfirmationSheet* ConfirmationPanelController::sheet() const {
    return panel_ ? panel_->findChild<ConfirmationSheet*>() : nullptr;
}

void ConfirmationPanelController::present(const ConfirmationRequest& request,
                                          ConfirmationProviding::Answer answer) {
    if (answer_) {
        answer(false);
        return;
    }
    answer_ = std::move(answer);
    // The panel goes before the answer is given, so an answer may well ask the next question.
    const auto finishing = [this, alive = std::weak_ptr(lifetime_)](bool accepted) {
        if (!alive.expired()) {
            finish(accepted);
        }
    };
    panel_ =
        std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Its rounded corners show what lies behind only where a compositor draws the windows.
    panel_->setAttribute(Qt::WA_TranslucentBackground, desktopComposites());
    auto* layout = new QVBoxLayout(panel_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* sheet = new ConfirmationSheet(
        request, [finishing] { finishing(false); }, [finishing] { finishing(true); }, panel_.get());
    layout->addWidget(sheet);
    panel_->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = panel_->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        panel_->move(frame.topLeft());
    }
    panel_->show();
    panel_->raise();
    panel_->activateWindow();
    sheet->setFocus();
}

void ConfirmationPanelController::finish(bool accepted) {
    if (panel_) {
        panel_->hide();
        // Deleted later: the answer may come from inside one of its own buttons.
        panel_.release()->deleteLater();
    }
    ConfirmationProviding::Answer answer = std::move(answer_);
    answer_ = nullptr;
    if (answer) {
        answer(accepted);
    }
}

void ConfirmationPresenter::confirm(const ConfirmationRequest& request, Answer answer) {
    panels_.present(request, std::move(answer));
}

} // namespace kestrune
