#pragma once

// Asking the user before a command runs: one question at a time, in a small floating card in front
// of every window that takes the keyboard, so Return confirms and Escape cancels. A question asked
// while another is open is declined at once. Main thread only.

#include "VeskEngine/ConfirmationProviding.hpp"
#include "VeskUI/Floating/Views/ConfirmationSheet.hpp"

#include <QWidget>
#include <memory>

namespace kestrune {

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
