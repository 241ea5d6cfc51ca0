#pragma once

#include <QScrollArea>
#include <QWidget>
#include <optional>

class QGraphicsOpacityEffect;

namespace kestrune {

// A row that scrolls sideways without a bar, on its host's surface. A mouse wheel turned up or
// down scrolls it too, since most wheels have no sideways axis; at either end the turn goes on to
// the host. Where the row goes on past an edge it fades out towards that edge, so that the strip
// never ends in a cut through an item.
class SidewaysStrip : public QScrollArea {
    Q_OBJECT

public:
    static constexpr double edgeFadeWidth = 28;

    explicit SidewaysStrip(QWidget* parent = nullptr);
    // Room at either edge for what the host lays over the row there (its scroll buttons): where
    // the row goes on past that edge, none of it shows under them and the fade starts beyond.
    void setEdgeRoom(double room);
    // Whether the row fades out at its leading and at its trailing edge now.
    bool fadesLeadingEdge() const;
    bool fadesTrailingEdge() const;
    // Where the strip must scroll to show an item of its row whole and clear of the fades; none
    // when it shows so already.
    std::optional<int> offsetShowing(const QWidget* item) const;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshEdgeFade();

    QGraphicsOpacityEffect* edgeFade_;
    double edgeRoom_ = 0;
};

} // namespace kestrune
