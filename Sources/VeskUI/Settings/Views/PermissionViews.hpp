#pragma once

// A permission's grant button and its state badge. Both show what the status the host read from
// the store says, and the host hands them the new status whenever the store's changes.

#include "VeskUI/Design/Views/IconButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Settings/PermissionPresentation.hpp"

#include <QWidget>

namespace kestrune {

class AppServices;

// Asks the system for the permission through the services; while another permission must come first
// it names that one and cannot be pressed. Only its symbol shows: the title is its tooltip and name.
class PermissionGrantButton final : public IconButton {
    Q_OBJECT

public:
    // The services outlive the button.
    PermissionGrantButton(AppPermission permission, const AppStatus& status, AppServices& services,
                          double size, QWidget* parent = nullptr);
    void setStatus(const AppStatus& status);
    const PermissionGrantPresentation& presentation() const { return presentation_; }

private:
    AppPermission permission_;
    PermissionGrantPresentation presentation_;
};

// "Concedida", "Não concedida" or "Pendente" with its symbol, in the state's colour on a capsule of
// the same colour, never cut; read out as one element.
class PermissionStateBadge final : public QWidget {
    Q_OBJECT

public:
    explicit PermissionStateBadge(PermissionStatus status, QWidget* parent = nullptr);
    void setStatus(PermissionStatus status);
    const PermissionBadgePresentation& presentation() const { return presentation_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont textFont() const;

    PermissionBadgePresentation presentation_;
};

} // namespace kestrune
