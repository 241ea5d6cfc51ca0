#pragma once

#include "VeskUI/Design/Views/DeferredPicture.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>

namespace kestrune {

// Content on a card: the surface tone at the card's opacity, a soft shadow and a light edge.
class Card : public QWidget {
    Q_OBJECT

public:
    explicit Card(double padding, QWidget* parent = nullptr, double radius = Theme::Radius::card);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double radius_;
    DeferredPicture shadow_;
};

} // namespace kestrune
