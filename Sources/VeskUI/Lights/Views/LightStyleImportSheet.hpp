#pragma once

// A style file shown before it joins the saved styles: its name, its author when it names one, and
// the board in its colours. The sheet adds nothing itself: "Adicionar" and Return run `onAdd`,
// "Cancelar", Escape and closing the window run `onCancel`, each once, and the sheet closes.

#include "VeskRules/KeyLights/LightThemeDocument.hpp"
#include "VeskUI/Design/Views/WindowSheet.hpp"

#include <functional>

class QLabel;

namespace kestrune {

class LightBoardThumbnail;
class PillButton;

class LightStyleImportSheet final : public WindowSheet {
    Q_OBJECT

public:
    static constexpr int sheetWidth = 440;

    LightStyleImportSheet(const LightThemeDocument& document, std::function<void()> onAdd,
                          std::function<void()> onCancel, QWidget* parent = nullptr);
    PillButton* addButton() const { return add_; }
    PillButton* cancelButton() const { return cancel_; }
    QLabel* nameLabel() const { return name_; }
    // None when the file names no author.
    QLabel* authorLabel() const { return author_; }
    LightBoardThumbnail* board() const { return board_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* name_;
    QLabel* author_ = nullptr;
    LightBoardThumbnail* board_;
    PillButton* cancel_;
    PillButton* add_;
};

} // namespace kestrune
