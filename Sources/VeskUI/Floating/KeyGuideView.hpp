#pragma once

// What the key guide shows: the app in front, the profile in force and the knob's mode, then each
// of the sixteen keys with what it does there, and a note when the profile sets none. Read from
// the store when it is made; the guide makes a new one for every showing.

#include "VeskUI/Floating/FloatingCard.hpp"

#include <QString>
#include <QStringList>

class QLabel;

namespace kestrune {

class AppStore;

class KeyGuideView final : public FloatingCard {
    Q_OBJECT

public:
    explicit KeyGuideView(const AppStore& store, QWidget* parent = nullptr);

    QString appName() const;
    QString profileLine() const;
    QString knobTitle() const;
    QString knobLine() const;
    // Each key's name, and after a tab what it does, for the keys that do something else.
    QStringList keyLines() const;
    bool showsNoKeysNote() const;

private:
    QLabel* appName_;
    QLabel* profile_;
    QLabel* knobTitle_;
    QLabel* knobLine_;
    QLabel* note_;
    QStringList keyLines_;
};

} // namespace kestrune
