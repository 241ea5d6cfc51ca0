#pragma once

// One line that says what the per-app key-colour follower is doing; nothing, taking no space, while
// following is off.

#include "VeskUI/Lights/LightsFollowStatus.hpp"

#include <QWidget>
#include <optional>

class QHBoxLayout;
class QLabel;

namespace kestrune {

class InfoButton;

class LightsFollowStatusLine final : public QWidget {
    Q_OBJECT

public:
    // `schedulingOn`: the configuration's time bands are in use.
    LightsFollowStatusLine(const KeyColorFollowState& state, bool schedulingOn, QWidget* parent = nullptr);
    void setState(const KeyColorFollowState& state, bool schedulingOn);

    // None while nothing is shown.
    QLabel* label() const { return label_; }
    QWidget* mark() const { return mark_; }
    InfoButton* infoButton() const { return info_; }

private:
    void clear();

    std::optional<KeyColorFollowState> shown_;
    std::optional<bool> shownScheduling_;
    QHBoxLayout* row_;
    QWidget* mark_ = nullptr;
    QLabel* label_ = nullptr;
    InfoButton* info_ = nullptr;
};

} // namespace kestrune
