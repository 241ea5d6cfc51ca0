#pragma once

// One key of the key guide: an F-key as a tile (a keycap in the user's keyboard look with its short
// title under it), a navigation key as a row (the title to the left of a wider keycap). Each is
// read out as one element, the key's name and what it does; neither reads the store.

#include "VeskRules/Appearance/AppearanceSettings.hpp"
#include "VeskUI/Floating/KeyGuideContent.hpp"

#include <QWidget>

class QPainter;

namespace kestrune {

class AppServices;

// The name a keycap of the guide carries ("F1", "Del", "PgUp"); the same in every language.
std::string_view shortKeyName(KeyControl key);

// The spoken label of a key: its name, a colon and what it does (its own function when it keeps it).
QString keyGuideSpokenLabel(const KeyGuideEntry& entry);

// What a tile and a row share: the key's entry, drawn in the keyboard look, read out as one element.
class KeyGuideKey : public QWidget {
    Q_OBJECT

public:
    const KeyGuideEntry& entry() const { return entry_; }

protected:
    KeyGuideKey(KeyGuideEntry entry, KeyboardLook look, const AppServices& services, QWidget* parent);

    KeyGuideEntry entry_;
    KeyboardLook look_;
    const AppServices& services_;
};

class KeyGuideKeyTile final : public KeyGuideKey {
    Q_OBJECT

public:
    // The keycap's width; the caption under it is 3 points wider on each side.
    static constexpr double keycapWidth = 62;
    static constexpr double captionOverhang = 3;

    KeyGuideKeyTile(KeyGuideEntry entry, KeyboardLook look, const AppServices& services,
                    QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class KeyGuideColumnRow final : public KeyGuideKey {
    Q_OBJECT

public:
    // The row's width when some navigation key has a title, else the keycap's alone.
    static constexpr double titledWidth = 206;
    static constexpr double keycapWidth = KeyGuideKeyTile::keycapWidth;

    KeyGuideColumnRow(KeyGuideEntry entry, KeyboardLook look, const AppServices& services, double width,
                      QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double width_;
};

} // namespace kestrune
