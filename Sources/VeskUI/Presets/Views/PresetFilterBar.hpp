#pragma once

// The three rows of chips above the gallery that narrow it by tool, kind of content and context.
// Each row holds "Todos" and one chip per value; a facet holds one value at a time, a second click
// on the chip in force clears it. The app row folds after twelve tools behind "Mostrar mais". The
// bar writes the presets store's query, one change per click, and is drawn again from the store.

#include "Platform/Values/Observable.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace kestrune {

class PresetsStore;

// A capsule chip: a value that is on or off, or a quiet command. A chip that is on reads as checked.
class PresetChip final : public ControlButton {
    Q_OBJECT

public:
    PresetChip(QString title, bool isOn, bool isQuiet, std::function<void()> action,
               QWidget* parent = nullptr);
    bool isOn() const { return isOn_; }
    bool isQuiet() const { return isQuiet_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;

    bool isOn_;
    bool isQuiet_;
};

class PresetFilterBar final : public QWidget {
    Q_OBJECT

public:
    explicit PresetFilterBar(PresetsStore& presets, QWidget* parent = nullptr);
    bool showsAllApps() const { return showsAllApps_; }
    // The chips of one row, "App", "Tipo" or "Contexto" (the untranslated titles), in order.
    std::vector<PresetChip*> chips(std::string_view rowTitle) const;

private:
    void rebuild();
    std::vector<PresetChip*> toolChips();

    PresetsStore& presets_;
    bool showsAllApps_ = false;
    QWidget* rows_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
