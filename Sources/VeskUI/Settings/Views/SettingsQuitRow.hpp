#pragma once

// The settings' one way to quit: a row whose button asks first, since quitting gives the keyboard
// back its own functions until the application runs again.

#include "VeskUI/Design/Views/Overlays.hpp"

#include <QPointer>
#include <QWidget>

namespace kestrune {

class AppServices;
class IconButton;

// Whether the confirmation is being asked.
struct QuitRequest {
    bool isAsking = false;
    bool operator==(const QuitRequest&) const = default;
};

class SettingsQuitRow final : public QWidget {
    Q_OBJECT

public:
    explicit SettingsQuitRow(AppServices& services, QWidget* parent = nullptr);
    IconButton* button() const { return button_; }
    const QuitRequest& request() const { return request_; }
    // Open while asking.
    WindowConfirmation* confirmation() const { return confirmation_; }

private:
    void ask();

    AppServices& services_;
    IconButton* button_;
    QuitRequest request_;
    QPointer<WindowConfirmation> confirmation_;
};

} // namespace kestrune
