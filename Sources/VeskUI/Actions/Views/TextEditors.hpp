#pragma once

// The text fields of the action editors: the field surface they share, the address editor with its
// check on apply, and the editor of the text a key types.

#include "VeskUI/Actions/ActionEditorSeed.hpp"
#include "VeskUI/Design/Views/MultiLineField.hpp"

#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;

namespace kestrune {

class MainIconButton;

// A field's own frame and background give way to the editor field's surface.
void makeBareField(QWidget* field);
// A multi-line field on the editor field's surface: no frame, no margin, wrapping at its width.
MultiLineField* bareTextEditor(const QString& text);
// Fits the field's height to its lines (wrapped ones counted) within `fewest` … `most`; it scrolls
// past the last.
void fitTextLines(QPlainTextEdit* field, int fewest, int most);
// How many lines the field shows now.
int shownTextLines(const QPlainTextEdit* field);

// The sunken, bordered surface around an editor's text field; the border turns red while invalid.
class EditorField final : public QWidget {
    Q_OBJECT

public:
    explicit EditorField(QWidget* content, QWidget* parent = nullptr);
    void setInvalid(bool isInvalid);
    bool isInvalid() const { return isInvalid_; }
    // The surface itself, which the editors' value rows share so that rows and fields line up.
    static void paintSurface(QPainter& painter, const QRect& bounds, bool isInvalid);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool isInvalid_ = false;
};

// The address a key opens, with or without the selected text in it. It checks only when applied
// (the button or Return) and then shows the stored form.
class URLActionEditor final : public QWidget {
    Q_OBJECT

public:
    URLActionEditor(std::function<void(const std::string&)> onApply, bool requiresSelection, std::string text,
                    QWidget* parent = nullptr);

    const AddressEntry& entry() const { return entry_; }
    QLineEdit* field() const { return field_; }
    EditorField* fieldSurface() const { return surface_; }
    MainIconButton* applyButton() const { return applyButton_; }
    // The line under the field; hidden when there is none.
    QLabel* messageLine() const { return message_; }

private:
    void apply();
    void refresh();

    std::function<void(const std::string&)> onApply_;
    AddressEntry entry_;
    QLineEdit* field_;
    EditorField* surface_;
    MainIconButton* applyButton_;
    QLabel* message_;
};

// The text a key types, two to five lines high, applied exactly as typed (the button or Ctrl+Return).
class TextActionEditor final : public QWidget {
    Q_OBJECT

public:
    TextActionEditor(std::function<void(const std::string&)> onApply, const std::string& text,
                     QWidget* parent = nullptr);

    QPlainTextEdit* field() const;
    MainIconButton* applyButton() const { return applyButton_; }
    // How many lines the field shows now, scrolling past the last.
    int shownLines() const;

private:
    void fitLines();

    MultiLineField* field_;
    MainIconButton* applyButton_;
};

} // namespace kestrune
