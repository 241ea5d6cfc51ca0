/*
 * Puts one confirmation question at a time on screen in a frameless window of its own and hands
 * the result to the caller's callback. `present` builds the window around a sheet whose two
 * callbacks lead to `finish`, which takes the window away before it answers. A stored `answer_`
 * marks a question as open.
 */
#include "Kestrune/Floating/ConfirmationPresenter.hpp"

#include "VeskUI/Design/Views/OutlinedWindow.hpp"

#include <QGuiApplication>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace kestrune {

namespace {

// The question card's own window.
class QuestionWindow final : public OutlinedWindow {
public:
    QuestionWindow()
        : OutlinedWindow(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {}

protected:
    QPainterPath outline() const override {
        const auto* sheet = findChild<ConfirmationSheet*>();
        // The sheet gives its outline in its own coordinates; the window needs it in the window's.
        return sheet == nullptr ? QPainterPath() : sheet->outline().translated(sheet->pos());
    }
};

} // namespace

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
    // While a question is open, a new one is refused at once with false and the open one stays.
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
    panel_ = std::make_unique<QuestionWindow>();
    auto* layout = new QVBoxLayout(panel_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* sheet = new ConfirmationSheet(
        request.symbolName, request.question, request.detail, [finishing] { finishing(false); },
        [finishing] { finishing(true); }, panel_.get());
    layout->addWidget(sheet);
    panel_->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = panel_->frameGeometry();
        // Needs the size `adjustSize` has just set: a 400 by 200 frame in a 1920 by 1040 area at
        // the origin lands at (760, 420).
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
    // Emptied before the call, or `present` would refuse a question asked from inside the answer.
    // The explicit null is needed because a moved-from function has no guaranteed state; a second
    // `finish` then finds nothing to call.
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
