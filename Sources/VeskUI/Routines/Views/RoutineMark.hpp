#pragma once

// The mark that stands for a routine: its emoji in colour, or the routine symbol in the bright
// accent, centred in a frame a little wider than its size. The texts beside it name the routine,
// so assistive technologies pass over it.

#include <QWidget>
#include <optional>
#include <string>

namespace kestrune {

struct Routine;

// The colour emoji font at a size: the interface's own fonts would draw an emoji as a plain outline,
// if at all.
QFont emojiFont(double size);

class RoutineMark final : public QWidget {
    Q_OBJECT

public:
    RoutineMark(const Routine& routine, double size, QWidget* parent = nullptr);

    // The emoji drawn; none when the symbol stands in for it.
    const std::optional<std::string>& emoji() const { return emoji_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<std::string> emoji_;
    double size_;
};

} // namespace kestrune
