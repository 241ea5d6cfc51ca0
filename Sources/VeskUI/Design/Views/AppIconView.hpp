#pragma once

#include <QPointer>
#include <QWidget>

namespace kestrune {

// The application's own icon at a size, with an optional glow; it takes exactly size × size. The
// icon is drawn larger than that and glows past it, so both are drawn on a sibling over the parent
// that reaches past the view's edges, where the view's own bounds would cut them.
class AppIconView final : public QWidget {
    Q_OBJECT

public:
    AppIconView(double size, bool glows, QWidget* parent = nullptr);
    ~AppIconView() override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;

private:
    class Drawing;

    void placeDrawing();

    double size_;
    bool glows_;
    QPointer<QWidget> drawing_;
};

} // namespace kestrune
