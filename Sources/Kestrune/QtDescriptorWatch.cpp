/*
 * Runs the callback from a read notifier's activation; a negative descriptor gets no notifier, and
 * stopping is then a no-op.
 */
#include "Kestrune/QtDescriptorWatch.hpp"

#include <QSocketNotifier>

namespace kestrune {

QtDescriptorWatch::QtDescriptorWatch(int descriptor, std::function<void()> onReadable) {
    if (descriptor < 0) {
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [onReadable = std::move(onReadable)] { onReadable(); });
}

QtDescriptorWatch::~QtDescriptorWatch() = default;

void QtDescriptorWatch::stop() {
    if (notifier_) {
        // Disabled, not deleted, since the running callback belongs to the notifier's connection.
        notifier_->setEnabled(false);
    }
}

} // namespace kestrune
