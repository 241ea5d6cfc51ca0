#pragma once

// Small views of the key panel that the knob's press page shares: the keycap picture that heads
// the panel, the warning about an action that cannot run, and the button that gives a key back its
// own function.

#include "VeskRules/KeyLights/KeyColor.hpp"

#include <QPointer>
#include <QWidget>
#include <optional>

class QHBoxLayout;
class QVBoxLayout;

namespace kestrune {

class ProfilesStore;
struct KeyboardHosts;
class MainIconButton;
struct KeyPresentation;

// One lit keycap with the key's name, glowing in the key's own colour when it has one.
class KeycapBadge final : public QWidget {
    Q_OBJECT

public:
    KeycapBadge(QString label, std::optional<KeyColor> color, QWidget* parent = nullptr);
    const QString& label() const { return label_; }
    // Short names are drawn larger than the long ones.
    static double labelSize(const QString& label);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    std::optional<KeyColor> color_;
};

// A cautionary box with the sentence that says why the action cannot run; it wraps, never cuts.
class ProblemNotice final : public QWidget {
    Q_OBJECT

public:
    explicit ProblemNotice(QString text, QWidget* parent = nullptr);
    const QString& text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

// Puts the key colour button the hosts give at the start of a panel's action row. It is made once
// and lives as long as the panel: each new identity column takes it over, so that its popover stays
// open through the edits made in it.
void placeKeyColorButton(const KeyboardHosts& hosts, QPointer<QWidget>& button,
                         const KeyPresentation& presentation, QHBoxLayout& actions);

// Sets the key of the selected profile back to its own function; disabled while it has it.
MainIconButton* makeKeyResetButton(ProfilesStore& store, const KeyPresentation& presentation,
                                   QWidget* parent = nullptr);

// Closes the key or knob panel, back to the overview; Escape does the same while it is shown.
MainIconButton* makePanelCloseButton(ProfilesStore& store, QWidget* parent);

// The frame of a key's or the knob's panel: its columns, where `showPanelIdentity` puts the
// identity first, and past a divider the padded work column, which takes the rest of the width.
struct PanelColumns {
    QHBoxLayout* columns;
    QVBoxLayout* work;
};
PanelColumns makePanelColumns(QWidget* panel);

} // namespace kestrune
