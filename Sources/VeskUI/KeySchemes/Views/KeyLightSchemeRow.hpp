#pragma once

// One named colour scheme in the list of schemes: its first colours as overlapping dots, its name
// with "Forçado" while it is the scheme forced by hand, a summary (on two lines where a narrow row
// would cut it), and the buttons that force, edit, duplicate and delete it. The row does none of
// these itself: its owner hands in what they do, and makes the row anew when the scheme or the
// force changes.

#include "VeskRules/KeyLights/KeyLightScheme.hpp"

#include <QWidget>
#include <array>
#include <functional>

namespace kestrune {

class MainIconButton;

class KeyLightSchemeRow final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> edit;
        std::function<void()> duplicate;
        // The owner asks before deleting.
        std::function<void()> remove;
        std::function<void()> force;
    };
    enum class Button { force, edit, duplicate, remove };

    KeyLightSchemeRow(KeyLightScheme scheme, bool isForced, Actions actions, QWidget* parent = nullptr);

    const KeyLightScheme& scheme() const { return scheme_; }
    bool isForced() const { return isForced_; }
    MainIconButton* button(Button which) const { return buttons_[static_cast<std::size_t>(which)]; }
    // The dots drawn, in order; one ring without colours.
    const std::vector<QWidget*>& dots() const { return dots_; }
    QString nameText() const;
    QString detailText() const;
    // One line, or one line per part of the summary where the whole does not fit.
    int detailLineCount() const;
    // The "Forçado" mark, shown only while forced.
    QWidget* forcedMark() const { return forcedMark_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makeDots();

    KeyLightScheme scheme_;
    bool isForced_;
    std::array<MainIconButton*, 4> buttons_{};
    std::vector<QWidget*> dots_;
    QWidget* name_ = nullptr;
    QWidget* detail_ = nullptr;
    QWidget* forcedMark_ = nullptr;
};

} // namespace kestrune
