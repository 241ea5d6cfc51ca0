#pragma once

// Who decides the key colours, top to bottom: one line per layer of the explanation, the one in
// force highlighted, covered ones marked, skipped ones dimmed with their reason.

#include "VeskUI/Lights/KeyLightLayerPresentation.hpp"

#include <QWidget>
#include <vector>

namespace kestrune {

// One layer's line.
class KeyLightWhyLine final : public QWidget {
    Q_OBJECT

public:
    explicit KeyLightWhyLine(KeyLightLayerRow row, QWidget* parent = nullptr);
    const KeyLightLayerRow& row() const { return row_; }
    // The opacity the line is drawn at.
    double drawnOpacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KeyLightLayerRow row_;
};

class KeyLightWhyView final : public QWidget {
    Q_OBJECT

public:
    explicit KeyLightWhyView(const std::vector<KeyLightLayerRow>& rows, QWidget* parent = nullptr);
    // In the order given.
    const std::vector<KeyLightWhyLine*>& lines() const { return lines_; }

private:
    std::vector<KeyLightWhyLine*> lines_;
};

} // namespace kestrune
