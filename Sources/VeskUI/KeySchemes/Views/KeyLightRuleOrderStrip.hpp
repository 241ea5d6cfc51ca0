#pragma once

// "Quem vale primeiro": the order in which per-app colours and time bands win, as chips between the
// forced scheme, which always wins first, and the profile's own colours, which always come last.
// The two rule chips trade places when one is dropped on the other, from their context menus and
// through the actions assistive technologies offer; the chip of the rule in force is lit. It follows
// the configuration and whatever decides the colours now, through the store.

#include "Platform/Values/Observable.hpp"
#include "VeskUI/KeySchemes/KeyLightRuleOrderModel.hpp"

#include <QPoint>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

class QMenu;
class QMimeData;

namespace kestrune {

class KeyLightsStore;
class LightsLabelWithInfo;
class MainIconButton;

// The face of a chip: a symbol, a title and, on a rule that moves, a drag handle, on a capsule
// that is lit or not, whose border is dashed on the fixed ends.
class KeyLightRuleChipFace : public QWidget {
    Q_OBJECT

public:
    struct Look {
        std::string symbolName;
        QString title;
        bool isLit = false;
        bool isFixed = false;
    };
    explicit KeyLightRuleChipFace(Look look, QWidget* parent = nullptr);
    const Look& look() const { return look_; }
    QSize sizeHint() const override;

protected:
    void setLook(Look look);
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;

    Look look_;
};

// The chip of one rule at its place in the order.
class KeyLightRuleChip final : public KeyLightRuleChipFace {
    Q_OBJECT

public:
    KeyLightRuleChip(KeyLightsStore& keyLights, QWidget* parent = nullptr);
    void present(const KeyLightRuleOrderModel& model, const KeyLightRuleOrderModel::Chip& chip);
    const KeyLightRuleOrderModel::Chip& chip() const { return chip_; }
    // "1 de 2".
    QString spokenPlace() const;
    // "Dar prioridade" and "Dar menos prioridade", each enabled where it moves the rule.
    QMenu* contextMenu() const { return menu_; }
    // What both the menu and assistive technologies do: move the rule one place.
    void move(int offset);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::optional<LightRuleKind> dropped(const QMimeData* data) const;

    KeyLightsStore& keyLights_;
    KeyLightRuleOrderModel::Chip chip_;
    int count_ = 0;
    QMenu* menu_;
    std::optional<QPoint> pressedAt_;
};

class KeyLightRuleOrderStrip final : public QWidget {
    Q_OBJECT

public:
    explicit KeyLightRuleOrderStrip(KeyLightsStore& keyLights, QWidget* parent = nullptr);

    const KeyLightRuleOrderModel& model() const { return model_; }
    LightsLabelWithInfo* heading() const { return heading_; }
    // The two rule chips, in the order they win.
    const std::array<KeyLightRuleChip*, 2>& chips() const { return chips_; }
    // Shown only while the stored order is not the default one.
    MainIconButton* resetButton() const { return reset_; }
    // The heading and the chips' titles as they stand, left to right.
    QStringList shownTexts() const;

private:
    void refresh();

    KeyLightsStore& keyLights_;
    KeyLightRuleOrderModel model_;
    LightsLabelWithInfo* heading_;
    std::array<KeyLightRuleChipFace*, 2> ends_{};
    std::array<KeyLightRuleChip*, 2> chips_{};
    MainIconButton* reset_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
