#pragma once

// The user's saved light styles under the painting controls: a header that saves, shares, imports
// and offers three related actions, and one chip per style, a miniature of the board in its
// colours. A chip paints its style on the selected profile; the one the board shows is marked.
// Everything follows the configuration at once.

#include "Platform/Values/Observable.hpp"
#include "VeskRules/KeyLights/KeyColor.hpp"
#include "VeskRules/KeyLights/LightStyle.hpp"
#include "VeskUI/Lights/MyStyleHosts.hpp"
#include "VeskUI/Lights/Views/LightSchemesSheet.hpp"
#include "VeskUI/Lights/Views/LightsChoiceButton.hpp"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QScrollArea;

namespace kestrune {

class LightBoardThumbnail;
class PillButton;

// One saved style: its miniature over its name. Its context menu and its accessible actions apply,
// share and delete it.
class LightStyleChip final : public LightsChoiceButton {
    Q_OBJECT

public:
    static constexpr int chipWidth = 96, chipHeight = 55;

    LightStyleChip(const LightStyle& style, bool isActive, std::function<void()> onShare,
                   std::function<void()> onDelete, QWidget* parent = nullptr);
    const LightStyle& lightStyle() const { return style_; }
    // What the context menu offers: "Aplicar", "Compartilhar", then "Apagar estilo".
    QMenu* menu() const { return menu_; }
    void share() const { onShare_(); }
    void remove() const { onDelete_(); }
    QSize sizeHint() const override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    LightStyle style_;
    std::function<void()> onShare_;
    std::function<void()> onDelete_;
    LightBoardThumbnail* miniature_;
    QMenu* menu_;
};

class MyStylesRow final : public QWidget {
    Q_OBJECT

public:
    // `onSave` names and saves the board, `onImport` brings a style file in, `highlight` is the
    // colour the keys with a function take.
    MyStylesRow(KeyLightsStore& keyLights, MyStyleHosts hosts, std::function<void()> onSave,
                std::function<void()> onImport, std::function<KeyColor()> highlight,
                QWidget* parent = nullptr);

    PillButton* saveButton() const { return save_; }
    PillButton* shareButton() const { return share_; }
    PillButton* importButton() const { return import_; }
    PillButton* moreButton() const { return more_; }
    // "Destacar só teclas com função", "Cores ao longo do dia…", "Salvar como esquema de horário".
    QMenu* moreMenu() const { return moreMenu_; }
    // The hint shown while no style is saved; none otherwise.
    QWidget* emptyHint() const { return emptyHint_; }
    const std::vector<LightStyleChip*>& chips() const { return chips_; }
    // The schedules sheet while it is up.
    LightSchemesSheet* schemesSheet() const { return schemesSheet_; }

    // Asks where the style goes as a file, then writes it there.
    void share(const LightStyle& style);
    void showSchemes();

private:
    void refresh();
    void rebuildChips();
    PillButton* headerButton(QHBoxLayout* header, std::string_view title, std::string_view symbolName);

    KeyLightsStore& keyLights_;
    MyStyleHosts hosts_;
    std::function<KeyColor()> highlight_;
    PillButton* save_;
    PillButton* share_;
    PillButton* import_;
    PillButton* more_;
    QMenu* moreMenu_;
    QAction* highlightAction_;
    QAction* saveSchemeAction_;
    QScrollArea* scroll_;
    QWidget* strip_;
    QHBoxLayout* chipsLine_;
    QWidget* emptyHint_ = nullptr;
    std::vector<LightStyleChip*> chips_;
    std::vector<LightStyle> shownStyles_;
    std::optional<Uuid> shownActive_;
    QPointer<LightSchemesSheet> schemesSheet_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
