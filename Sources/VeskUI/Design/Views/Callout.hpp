#pragma once

#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>

namespace kestrune {

// A tinted box with a symbol, a sentence that wraps, and room for controls at its end.
class Callout final : public QWidget {
    Q_OBJECT

public:
    Callout(std::string symbolName, Tone tint, QString title, QWidget* trailing = nullptr,
            QWidget* parent = nullptr);
    QWidget* trailing() const { return trailing_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbolName_;
    Tone tint_;
    QWidget* trailing_;
};

} // namespace kestrune
