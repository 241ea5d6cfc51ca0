#pragma once

// The editor of one key's colour: nine ready colours, a code field applied as soon as it reads as a
// colour, one slider per channel applied when let go, the colour of the key's app when there is
// one, the remove button and the notes. It keeps its own draft while its owner renders it again with
// new inputs: only the selected ready colour, the remove button, the app row and the notes follow.

#include "VeskUI/KeyColors/KeyColorDraft.hpp"
#include "VeskUI/KeyColors/KeyColorEditorInputs.hpp"

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QSlider;
class QVBoxLayout;

namespace kestrune {

class ColorSwatch;
class FieldSurface;
class KeyColorDot;
class MainIconButton;

class KeyColorEditorView final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        // Each colour the user settles on.
        std::function<void(KeyColor)> onChoose;
        // Takes the colour away and answers the colour in force afterwards, if any.
        std::function<std::optional<KeyColor>()> onRemove;
    };
    // With its own surface it fills a popover, inset from the popover's edge; without, it sits inside
    // another editor.
    KeyColorEditorView(KeyColorEditorInputs inputs, Actions actions, bool showsSurface,
                       QWidget* parent = nullptr);

    void setInputs(KeyColorEditorInputs inputs);
    const KeyColorDraft& draft() const { return draft_; }

    MainIconButton* removeButton() const { return remove_; }
    QWidget* swatchPalette() const { return palette_; }
    std::vector<ColorSwatch*> swatches() const;
    KeyColorDot* dot() const { return dot_; }
    QLineEdit* hexField() const { return hexField_; }
    QLabel* hexNote() const { return hexNote_; }
    QSlider* slider(KeyColorChannel channel) const;
    // None without an app colour.
    MainIconButton* appColorButton() const { return appColorButton_; }
    // The notes' texts, in order.
    std::vector<QLabel*> noteLabels() const;

private:
    class ChannelText;
    struct Channel {
        QSlider* slider;
        ChannelText* value;
    };

    QWidget* makePalette();
    QWidget* makeHexRow();
    QWidget* makeChannelRow(KeyColorChannel channel);
    void showAppColor();
    void showNotes();
    void choose(KeyColor color);
    void remove();
    void typed(const QString& text);
    void moved(KeyColorChannel channel, int value);
    void showDraft(bool rewritesField);

    KeyColorEditorInputs inputs_;
    Actions actions_;
    bool showsSurface_;
    KeyColorDraft draft_;
    QVBoxLayout* column_;
    MainIconButton* remove_ = nullptr;
    QWidget* palette_ = nullptr;
    KeyColorDot* dot_ = nullptr;
    FieldSurface* fieldSurface_ = nullptr;
    QLineEdit* hexField_ = nullptr;
    // What the code field takes, shown while its text is no colour.
    QLabel* hexNote_ = nullptr;
    std::array<Channel, 3> channels_{};
    QWidget* appRow_ = nullptr;
    MainIconButton* appColorButton_ = nullptr;
    QWidget* notes_ = nullptr;
};

} // namespace kestrune
