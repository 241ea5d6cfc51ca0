/*
 * Shows a question or a notice as a small non-modal message box and returns at once; the answer to
 * a question comes later through its callback. Both kinds go through `open`, which lists the box
 * until Qt destroys it, and the destructor deletes the ones still listed.
 */
#include "Kestrune/DesktopAddOnDialog.hpp"

#include "VeskContext/DesktopAddOnStrings.hpp"
#include "VeskRules/L10n.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <utility>

namespace kestrune {

namespace {

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QMessageBox* makeBox(QMessageBox::Icon icon, const std::string& text) {
    auto* box = new QMessageBox(icon, QApplication::applicationName(), qt(text));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

} // namespace

DesktopAddOnDialog::~DesktopAddOnDialog() {
    // Deleting a box runs the `destroyed` handler from `open`, which erases from `boxes_`. The
    // loop walks a list taken out beforehand, so that erasing cannot upset it.
    const std::vector<QMessageBox*> open = std::exchange(boxes_, {});
    for (QMessageBox* box : open) {
        delete box;
    }
}

void DesktopAddOnDialog::ask(const std::string& question, std::function<void(bool install)> answered) {
    QMessageBox* box = makeBox(QMessageBox::Question, question);
    QPushButton* install =
        box->addButton(qt(L10n::tr(DesktopAddOnStrings::install)), QMessageBox::AcceptRole);
    box->addButton(qt(L10n::tr(DesktopAddOnStrings::notNow)), QMessageBox::RejectRole);
    box->setDefaultButton(install);
    QObject::connect(box, &QMessageBox::finished, box, [box, install, answered = std::move(answered)] {
        // Closing the box without choosing install counts as false too.
        answered(box->clickedButton() == install);
    });
    open(box);
}

void DesktopAddOnDialog::tell(const std::string& sentence) {
    QMessageBox* box = makeBox(QMessageBox::Information, sentence);
    box->setStandardButtons(QMessageBox::Ok);
    open(box);
}

std::vector<QMessageBox*> DesktopAddOnDialog::openBoxes() const {
    std::vector<QMessageBox*> open;
    for (QMessageBox* box : boxes_) {
        // A closed box is hidden first and stays listed until its deferred deletion, so it is
        // skipped here.
        if (box->isVisible()) {
            open.push_back(box);
        }
    }
    return open;
}

void DesktopAddOnDialog::open(QMessageBox* box) {
    boxes_.push_back(box);
    QObject::connect(box, &QObject::destroyed, [this, box] { std::erase(boxes_, box); });
    // Not modal: the main window stays usable while the question waits.
    box->setWindowModality(Qt::NonModal);
    box->show();
}

} // namespace kestrune
