#pragma once

// Asking the user before a command runs: one question at a time, in a small floating card in front
// of every window that takes the keyboard, so Return confirms and Escape cancels. A question asked
// while another is open is declined at once. Main thread only.

#include "VeskEngine/ConfirmationProviding.hpp"

#include <QWidget>
#include <functional>
#include <memory>

class QAbstractButton;

namespace kestrune {

// The card: the command's symbol, its question and detail (already in the user's language), and
// cancel and confirm buttons. It never closes itself.
class ConfirmationSheet final : public QWidget {
    Q_OBJECT

public:
    ConfirmationSheet(const ConfirmationRequest& request, std::function<void()> onCancel,
                      std::function<void()> onConfirm, QWidget* parent = nullptr);
    QAbstractButton* cancelButton() const { return cancel_; }
    QAbstractButton* confirmButton() const { return confirm_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> onCancel_;
    std::function<void()> onConfirm_;
    QAbstractButton* cancel_;
    QAbstractButton* confirm_;
};

// The one open question of the process, shared by every presenter.
class ConfirmationPanelController {
public:
    static ConfirmationPanelController& shared();

    ConfirmationPanelController();
    ~ConfirmationPanelController();
    ConfirmationPanelController(const ConfirmationPanelController&) = delete;
    ConfirmationPanelController& operator=(const ConfirmationPanelController&) = delete;

    void present(const ConfirmationRequest& request, ConfirmationProviding::Answer answer);
    // None while no question is open.
    ConfirmationSheet* sheet() const;

private:
    void finish(bool accepted);

    std::unique_ptr<QWidget> panel_;
    ConfirmationProviding::Answer answer_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>();
};

class ConfirmationPresenter final : public ConfirmationProviding {
public:
    explicit ConfirmationPresenter(
        ConfirmationPanelController& panels = ConfirmationPanelController::shared())
        : panels_(panels) {}
    void confirm(const ConfirmationRequest& request, Answer answer) override;

private:
    ConfirmationPanelController& panels_;
};

} // namespace kestrune
