#pragma once

// The custom tab of the lights panel: the user picks keys on the drawn keyboard, picks a brush
// colour and the picked keys take it at once; paints or clears the whole board; names and saves
// what the board shows; and brings style files in after a look at them. Beyond the brush and the
// open prompt or sheet it keeps nothing: every change goes through the store, which schedules the
// key-colour write.

#include "Platform/Values/Observable.hpp"
#include "VeskRules/KeyLights/KeyColor.hpp"
#include "VeskUI/Design/Views/WindowSheet.hpp"
#include "VeskUI/Lights/MyStyleHosts.hpp"
#include "VeskUI/Lights/Views/LightStyleImportSheet.hpp"

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrune {

class IconButton;
class LightsFollowStatusLine;
class MyStylesRow;
class PillButton;
class RGBColor;
class SwatchRow;
class SymbolMark;

// "Salvar estilo": the name a new style takes.
class LightStyleNamePrompt final : public WindowSheet {
    Q_OBJECT

public:
    LightStyleNamePrompt(const QString& name, QWidget* window);
    QLineEdit* field() const { return field_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }
    // Shown once the name reaches the limit of a style's name.
    QLabel* limitNote() const { return limitNote_; }

private:
    QLineEdit* field_;
    QLabel* limitNote_;
    QPushButton* save_;
    QPushButton* cancel_;
};

class MyStylePanel final : public QWidget {
    Q_OBJECT

public:
    MyStylePanel(KeyLightsStore& keyLights, MyStyleHosts hosts, QWidget* parent = nullptr);

    const KeyColor& brush() const { return brush_; }
    QLabel* selectionText() const { return selectionText_; }
    SymbolMark* selectionSymbol() const { return selectionSymbol_; }
    LightsFollowStatusLine* followLine() const { return followLine_; }
    SwatchRow* colorBar() const { return colorBar_; }
    IconButton* noColorButton() const { return noColor_; }
    PillButton* paintAllButton() const { return paintAll_; }
    PillButton* clearButton() const { return clear_; }
    MyStylesRow* stylesRow() const { return stylesRow_; }
    // While it is up.
    LightStyleNamePrompt* namePrompt() const { return namePrompt_; }
    LightStyleImportSheet* importSheet() const { return importSheet_; }

    // The row's "Salvar": the prompt, with the next free "Meu estilo N".
    void startSaving();
    // The row's "Importar…": a style file, then the sheet that shows it.
    void startImport();

private:
    void refresh();
    void brushChanged(const KeyColor& brush);
    void wellPicked(RGBColor colour);
    void showImport(const std::filesystem::path& file);

    KeyLightsStore& keyLights_;
    MyStyleHosts hosts_;
    KeyColor brush_;
    // The colour well reports every colour a drag passes; only the last of one turn of the main
    // loop paints, so that the configuration is changed once per turn rather than per report.
    std::optional<KeyColor> wellColor_;
    QLabel* selectionText_;
    SymbolMark* selectionSymbol_;
    LightsFollowStatusLine* followLine_;
    SwatchRow* colorBar_;
    IconButton* noColor_;
    PillButton* paintAll_;
    PillButton* clear_;
    MyStylesRow* stylesRow_;
    QPointer<LightStyleNamePrompt> namePrompt_;
    QPointer<LightStyleImportSheet> importSheet_;
    std::string importedIdentity_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
