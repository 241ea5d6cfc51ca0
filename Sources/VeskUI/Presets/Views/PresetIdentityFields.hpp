#pragma once

// The form of a preset's identity: name and category side by side, the short description, and the
// author when asked for. It edits a draft its owner keeps and tells of every edit; a text over its
// limit is marked, never cut.

#include "VeskUI/Presets/PresetDraft.hpp"

#include <QWidget>
#include <functional>

class QLineEdit;

namespace kestrune {

class FieldSurface;
class MenuPicker;

class PresetIdentityFields final : public QWidget {
    Q_OBJECT

public:
    static constexpr int categoryWidth = 190;

    PresetIdentityFields(PresetDraft draft, bool showsAuthor, std::function<void(const PresetDraft&)> onEdit,
                         QWidget* parent = nullptr);
    const PresetDraft& draft() const { return draft_; }
    // Shows another draft; not an edit.
    void setDraft(PresetDraft draft);

    QLineEdit* nameField() const { return name_; }
    MenuPicker* categoryPicker() const { return category_; }
    QLineEdit* descriptionField() const { return description_; }
    // Null when the author is not asked for.
    QLineEdit* authorField() const { return author_; }
    FieldSurface* nameSurface() const { return nameSurface_; }
    FieldSurface* descriptionSurface() const { return descriptionSurface_; }
    FieldSurface* authorSurface() const { return authorSurface_; }

private:
    QLineEdit* makeField(const QString& placeholder, FieldSurface*& surface);
    void edited();
    void showMarks();

    PresetDraft draft_;
    std::function<void(const PresetDraft&)> onEdit_;
    QLineEdit* name_;
    FieldSurface* nameSurface_ = nullptr;
    MenuPicker* category_;
    QLineEdit* description_;
    FieldSurface* descriptionSurface_ = nullptr;
    QLineEdit* author_ = nullptr;
    FieldSurface* authorSurface_ = nullptr;
};

} // namespace kestrune
