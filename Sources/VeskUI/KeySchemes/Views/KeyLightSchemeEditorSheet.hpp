#pragma once

// The sheet in which one colour scheme is edited: its name, the colour of each of its sixteen lit
// keys (each in the key colour editor, in a popover), what the keys without a colour do and the
// brightness it is written with. There is no working copy: every edit goes to the configuration
// through the store when it is made, and the sheet shows the scheme as the configuration holds it.
// The name field is the one exception: it keeps what was typed, while the store keeps the cleaned
// name. Once the scheme is gone only the header stays.
//
// "Concluir", Return, Escape and the window's close button all call `onClose`; the owner closes the
// sheet there (`accept()`), as nothing is left to confirm.

#include "Platform/Values/Observable.hpp"
#include "Platform/Values/Uuid.hpp"
#include "VeskRules/KeyControl.hpp"
#include "VeskRules/KeyLights/KeyColor.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/WindowSheet.hpp"

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QSlider;
class QVBoxLayout;

namespace kestrune {

class AnchoredPopup;
class KeyLightsStore;
class KeyColorEditorView;
class KeySchemeDot;
class MainIconButton;
class SegmentedControl;
struct KeyLightScheme;

// One lit key of the scheme: its name and its colour, or a dashed ring without one; pressing it opens
// the key colour editor on it.
class KeyLightSchemeKeyButton final : public ControlButton {
public:
    KeyLightSchemeKeyButton(KeyLightsStore& store, const Uuid& schemeID, KeyControl control,
                            std::optional<KeyColor> color, QWidget* parent = nullptr);

    KeyControl control() const { return control_; }
    const std::optional<KeyColor>& color() const { return color_; }
    void setColor(const std::optional<KeyColor>& color);
    KeySchemeDot* dot() const { return dot_; }
    bool isPicking() const;
    // None while closed.
    KeyColorEditorView* editor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void open();
    QFont nameFont() const;

    KeyLightsStore& store_;
    Uuid schemeID_;
    KeyControl control_;
    std::optional<KeyColor> color_;
    KeySchemeDot* dot_;
    AnchoredPopup* popover_;
};

class KeyLightSchemeEditorSheet final : public WindowSheet {
public:
    KeyLightSchemeEditorSheet(KeyLightsStore& store, const Uuid& schemeID, std::function<void()> onClose,
                              QWidget* parent = nullptr);

    const Uuid& schemeID() const { return schemeID_; }
    QLineEdit* nameField() const { return nameField_; }
    MainIconButton* doneButton() const { return done_; }
    // Whether the sections below the header are there: the scheme still exists.
    bool showsSections() const;
    // The sixteen key buttons, in board order; empty when the scheme was gone at the start.
    const std::vector<KeyLightSchemeKeyButton*>& keyButtons() const { return keys_; }
    SegmentedControl* otherKeysChoice() const { return otherKeys_; }
    SegmentedControl* brightnessChoice() const { return brightness_; }
    // Shown only while the scheme has a brightness of its own.
    QSlider* brightnessSlider() const { return slider_; }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makeHeader(const KeyLightScheme* scheme);
    QWidget* makeSections(const KeyLightScheme& scheme);
    QWidget* makeSection(std::string_view title, QWidget* body, QWidget* owner);
    SegmentedControl* makeBrightnessChoice(const KeyLightScheme& scheme, QWidget* owner);
    void refresh();

    KeyLightsStore& store_;
    Uuid schemeID_;
    std::function<void()> onClose_;
    QLineEdit* nameField_ = nullptr;
    MainIconButton* done_ = nullptr;
    QWidget* sections_ = nullptr;
    std::vector<KeyLightSchemeKeyButton*> keys_;
    SegmentedControl* otherKeys_ = nullptr;
    SegmentedControl* brightness_ = nullptr;
    // The level its second choice names.
    QString brightnessTitle_;
    QVBoxLayout* brightnessColumn_ = nullptr;
    QSlider* slider_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
