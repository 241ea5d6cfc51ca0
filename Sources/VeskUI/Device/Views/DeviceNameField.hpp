#pragma once

#include "Platform/Values/Observable.hpp"
#include "VeskUI/Device/DeviceNameEditor.hpp"

#include <QWidget>

class QAbstractButton;
class QLineEdit;

namespace kestrune {

class DeviceStore;
class FieldSurface;

// The keyboard's name, which a click turns into a field that renames it: Return or leaving the
// field stores the typed name as the nickname, Escape abandons it. The name shown is the
// configuration's, as written.
class DeviceNameField final : public QWidget {
    Q_OBJECT

public:
    static constexpr double fieldWidth = 200;

    // The device's store outlives the field.
    DeviceNameField(DeviceStore& device, DeviceNameEditor editor, QWidget* parent = nullptr);
    // Drops a draft unconfirmed: a field that goes away with its view stores nothing.
    ~DeviceNameField() override;

    const DeviceNameEditor& editor() const { return editor_; }
    QAbstractButton* nameButton() const;
    QLineEdit* field() const { return field_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class NameButton;

    void startEditing();
    void confirm();
    void abandon();
    void showState();

    DeviceStore& device_;
    DeviceNameEditor editor_;
    NameButton* button_;
    FieldSurface* surface_;
    QLineEdit* field_;
    Subscription nameChanges_;
};

} // namespace kestrune
