#pragma once

// The emoji the profile editor offers to pick from, in a grid under the emoji field: this desktop
// has no character palette an application can open onto its own field. The input method's own
// emoji picker goes on working in the field.

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QListView;

namespace kestrune {

struct EmojiPalette {
    // Every character that shows as an emoji on its own, in code point order: skin tone
    // swatches and the halves of flags left out.
    static const std::vector<std::string>& characters();
};

class EmojiPaletteView final : public QWidget {
    Q_OBJECT

public:
    explicit EmojiPaletteView(std::function<void(const std::string&)> onPick, QWidget* parent = nullptr);
    QListView* grid() const { return grid_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QListView* grid_;
};

} // namespace kestrune
