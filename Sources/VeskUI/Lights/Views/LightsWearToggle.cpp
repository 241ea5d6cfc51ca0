/*
 * Turns a press on the switch into a request to the owner. Turning off, or turning on once the
 * notice is acknowledged, calls `set_` directly; otherwise a confirmation comes first and calls it
 * when the answer is yes. The owner's reply through setOn is what moves the switch.
 */
#include "VeskUI/Lights/Views/LightsWearToggle.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/Overlays.hpp"
#include "VeskUI/Lights/LightsText.hpp"
#include "VeskUI/Lights/WearNoticeMemory.hpp"

#include <QHBoxLayout>

namespace kestrune {

namespace {

QString translated(LightsText text) {
    return qText(L10n::tr(rawValue(text)));
}

} // namespace

LightsWearToggle::LightsWearToggle(const QString& title, bool isOn, WearNoticeMemory& wearNotice,
                                   std::function<void(bool)> set, QWidget* parent)
    : QWidget(parent)
    , isOn_(isOn)
    , wearNotice_(wearNotice)
    , set_(std::move(set))
    , toggle_(new NeonSwitch(title, false, this)) {
    toggle_->setChecked(isOn_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(toggle_);
    // Listens to `clicked`, which setChecked does not emit, so putting the switch back cannot
    // start another request.
    connect(toggle_, &QAbstractButton::clicked, this, [this](bool checked) {
        // The press flipped the switch; what it shows stays the owner's value until the owner says.
        toggle_->setChecked(isOn_);
        requested(checked);
    });
}

void LightsWearToggle::setOn(bool isOn) {
    isOn_ = isOn;
    toggle_->setChecked(isOn);
}

WindowConfirmation* LightsWearToggle::confirmation() const {
    return confirmation_;
}

void LightsWearToggle::requested(bool on) {
    if (!on) {
        set_(false);
    } else if (wearNotice_.isAcknowledged()) {
        // While the question is up, a further press to turn on falls through and does nothing.
        set_(true);
    } else if (!confirmation_) {
        confirm();
    }
}

void LightsWearToggle::confirm() {
    confirmation_ = new WindowConfirmation(
        window(), {translated(LightsText::wearTitle), translated(LightsText::wearMessage),
                   translated(LightsText::turnOn), qText(L10n::tr("Cancelar")), false});
    confirmation_->setAttribute(Qt::WA_DeleteOnClose);
    connect(confirmation_, &WindowConfirmation::answered, this, [this](bool turnOn) {
        // Cleared before the answer is acted on, so an owner that looks during `set_` finds no
        // question open.
        confirmation_ = nullptr;
        // Cancelling keeps nothing, so the next attempt asks again.
        if (turnOn) {
            // Acknowledged first, so whatever `set_` sets off already finds the notice accepted.
            wearNotice_.acknowledge();
            set_(true);
        }
    });
    confirmation_->open();
}

} // namespace kestrune

#include "moc_LightsWearToggle.cpp"
