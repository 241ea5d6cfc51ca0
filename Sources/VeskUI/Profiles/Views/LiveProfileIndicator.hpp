#pragma once

// The short line of the profile bar that says which profile is in force now and why: a pinned
// profile in every app, or the app in front and the profile it uses. It follows the store, is
// read out as its one sentence, and always takes its whole width; it is empty with neither.

#include "Platform/Values/Observable.hpp"
#include "VeskUI/Profiles/ProfileBarPresentation.hpp"

#include <QWidget>
#include <vector>

namespace kestrune {

class ProfilesStore;

class LiveProfileIndicator final : public QWidget {
public:
    explicit LiveProfileIndicator(ProfilesStore& store, QWidget* parent = nullptr);
    const LiveProfileLine& line() const { return line_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    ProfilesStore& store_;
    LiveProfileLine line_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
