#pragma once

// The profile editor's "Visual" section: the panel title, the accent from six swatches or any
// colour, the type design, and the way back to the default look. Each change is stored at once.
// The title field is seeded once and then drives the stored title; everything else follows the
// profile as stored.

#include "Platform/Values/Uuid.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>
#include <vector>

class QLineEdit;
class QVBoxLayout;

namespace kestrune {

class ProfilesStore;
struct Profile;
class MainIconButton;
class SwatchRow;

// One type design's tile: "Aa" in that design, highlighted while it is the profile's.
class TypeDesignTile final : public ControlButton {
public:
    TypeDesignTile(ProfileTypeDesign design, QWidget* parent = nullptr);
    ProfileTypeDesign design() const { return design_; }
    void setSelected(bool isSelected);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ProfileTypeDesign design_;
};

class ProfileLookEditor final : public QWidget {
public:
    // `title` is the field's first text.
    ProfileLookEditor(ProfilesStore& profiles, const Profile& profile, const QString& title,
                      QWidget* parent = nullptr);

    // The profile as stored now.
    void setProfile(const Profile& profile);

    QLineEdit* titleField() const { return title_; }
    MainIconButton* resetButton() const { return reset_; }
    SwatchRow* swatches() const { return swatches_; }
    // In the order of the designs.
    const std::vector<TypeDesignTile*>& designTiles() const { return tiles_; }

private:
    void titleDidChange(const QString& text);
    void storeStyle(const ProfileStyle& style);
    void reset();
    void refresh();
    void makeSwatches();

    ProfilesStore& profiles_;
    Uuid profileID_;
    std::optional<ProfileStyle> style_;
    QLineEdit* title_;
    MainIconButton* reset_;
    QVBoxLayout* swatchPlace_;
    SwatchRow* swatches_ = nullptr;
    std::optional<ProfileStyle> swatchesStyle_;
    std::vector<TypeDesignTile*> tiles_;
};

} // namespace kestrune
