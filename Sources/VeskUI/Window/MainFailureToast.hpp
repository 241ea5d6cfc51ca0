#pragma once

#include "Platform/Values/Observable.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Window/FailureToastTimer.hpp"

#include <QWidget>
#include <memory>

class QAbstractButton;
class QLabel;

namespace kestrune {

class AppRuntime;
class Executor;

// The running application's failure notice as a card over the bottom of the window: the warning, the message
// (which can be selected and copied) and a button that dismisses it. It takes no space and shows
// nothing without a notice; a passing notice goes by itself after a while.
class MainFailureToast final : public QWidget {
    Q_OBJECT

public:
    static constexpr int maximumWidth = 640;
    static constexpr int bottomMargin = 24;

    // The running application and the main loop outlive the toast.
    MainFailureToast(AppRuntime& runtime, Executor& mainLoop, QWidget* parent = nullptr);
    ~MainFailureToast() override;

    QLabel* message() const { return message_; }
    QAbstractButton* dismissButton() const { return dismiss_; }
    // Where the card sits in its host of this size: centred, above the bottom edge.
    QRect placement(const QSize& host) const;

signals:
    // The card appeared, went or changed its message, so its host places it again.
    void placementChanged();

private:
    void present();

    AppRuntime& runtime_;
    FailureToastTimer timer_;
    QLabel* message_;
    QAbstractButton* dismiss_;
    std::unique_ptr<AnimatedValue> opacity_;
    Subscription noticeChanges_;
};

} // namespace kestrune
