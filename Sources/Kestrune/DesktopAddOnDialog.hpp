#pragma once

// The desktop add-on's question and notice as small windows of their own, opened without a loop
// of their own so that the main loop runs on while they wait. Needs a QApplication.

#include "Kestrune/DesktopAddOnOffer.hpp"

#include <vector>

class QMessageBox;

namespace kestrune {

class DesktopAddOnDialog final : public DesktopAddOnOffer::Prompt {
public:
    DesktopAddOnDialog() = default;
    // Closes what is still open, unanswered.
    ~DesktopAddOnDialog() override;
    DesktopAddOnDialog(const DesktopAddOnDialog&) = delete;
    DesktopAddOnDialog& operator=(const DesktopAddOnDialog&) = delete;

    void ask(const std::string& question, std::function<void(bool install)> answered) override;
    void tell(const std::string& sentence) override;

    // What is open, oldest first.
    std::vector<QMessageBox*> openBoxes() const;

private:
    void open(QMessageBox* box);

    // Each leaves the list when Qt deletes it, on closing.
    std::vector<QMessageBox*> boxes_;
};

} // namespace kestrune
