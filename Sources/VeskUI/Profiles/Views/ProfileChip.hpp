#pragma once

// One profile's capsule in the profile bar: its mark with the live dot, its name and the pin.
// A click selects the profile; the selected chip of an editable profile carries a pencil, and
// every editable chip's context menu opens its editor. The bar says what the chip shows and the
// chip only draws and forwards.

#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Profiles/ProfileBarPresentation.hpp"
#include "VeskUI/Services/AppServices.hpp"

#include <QWidget>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;

namespace kestrune {

class MainIconButton;
class ProfileMarkView;
class SymbolMark;

// The chip's body: what a click selects, read out with the chip's label.
class ProfileChipBody final : public ControlButton {
public:
    explicit ProfileChipBody(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;
};

// The mark with the live dot on its bottom-trailing corner.
class ProfileChipBadge final : public QWidget {
public:
    explicit ProfileChipBadge(QWidget* parent);
    ProfileMarkView* mark() const { return mark_; }
    void setLive(bool isLive);
    bool isLive() const { return isLive_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ProfileMarkView* mark_;
    bool isLive_ = false;
};

class ProfileChip final : public QWidget {
public:
    ProfileChip(std::function<void()> onSelect, std::function<void()> onEdit, QWidget* parent = nullptr);

    // What the chip shows now; `icon` is an app profile's.
    void show(const Profile& profile, std::optional<IconImage> icon, const ProfileChipState& state);

    const ProfileChipState& state() const { return state_; }
    ProfileChipBody* body() const { return body_; }
    ProfileChipBadge* badge() const { return badge_; }
    QLabel* nameLabel() const { return name_; }
    SymbolMark* pinMark() const { return pin_; }
    // Shown only on the selected chip of an editable profile.
    MainIconButton* pencil() const { return pencil_; }
    bool showsPencil() const { return !pencilHolder_->isHidden(); }
    bool isHovering() const { return isHovering_; }
    // The items of the context menu: "Editar perfil" for an editable profile, none otherwise.
    QStringList menuItems() const;
    // Opens the editor, as the pencil and the context menu do.
    void edit();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onSelect_;
    std::function<void()> onEdit_;
    ProfileChipState state_;
    QHBoxLayout* label_;
    ProfileChipBody* body_;
    ProfileChipBadge* badge_;
    QLabel* name_;
    SymbolMark* pin_;
    QWidget* pencilHolder_;
    MainIconButton* pencil_;
    bool isHovering_ = false;
    // From 0 (not selected) to 1 (selected), with the quick spring.
    AnimatedValue selection_;
};

} // namespace kestrune
