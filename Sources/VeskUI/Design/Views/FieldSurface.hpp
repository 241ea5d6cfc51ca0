#pragma once

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>

class QLineEdit;

namespace kestrune {

// The rounded, filled and bordered background of one-line fields; invalid or lit changes the border.
class FieldSurface : public QWidget {
    Q_OBJECT

public:
    explicit FieldSurface(QWidget* parent = nullptr);
    void setInvalid(bool isInvalid);
    bool isInvalid() const { return isInvalid_; }
    void setLit(bool isLit);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool isInvalid_ = false;
    bool isLit_ = false;
};

// A line editor drawn on a field surface: no frame or background of its own, the style's font,
// and the theme's tones for its text and prompt.
void styleFieldEditor(QLineEdit* editor, const Theme::TextStyle& style);

} // namespace kestrune
