/*
 * Puts a confirmation between the quit button and the services' quit(). A click opens the question
 * and sets request_, which stays set until the answer comes; the answer's handler clears it and
 * quits if the user agreed.
 */
#include "VeskUI/Settings/Views/SettingsQuitRow.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/IconButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/Overlays.hpp"
#include "VeskUI/Design/Views/SectionRow.hpp"
#include "VeskUI/Services/AppServices.hpp"

#include <QVBoxLayout>

namespace kestrune {

SettingsQuitRow::SettingsQuitRow(AppServices& services, QWidget* parent)
    : QWidget(parent)
    , services_(services) {
    const QString title = qTranslated("Encerrar o Kestrune");
    button_ = new IconButton("power", title, IconProminence::quiet(), 34);
    button_->setFixedSize(34, 34);
    connect(button_, &QAbstractButton::clicked, this, &SettingsQuitRow::ask);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new SectionRow("power", Palette::textTertiary(), title, std::nullopt, std::nullopt, button_));
}

void SettingsQuitRow::ask() {
    // Further clicks while the question is open are ignored, so two confirmations never stand at
    // once.
    if (request_.isAsking) {
        return;
    }
    request_.isAsking = true;
    confirmation_ = new WindowConfirmation(
        window(),
        {.title = qTranslated("Encerrar o Kestrune?"),
         .message = qTranslated("O teclado volta às funções originais até você abrir o app de novo."),
         .confirm = qTranslated("Encerrar"),
         .cancel = qTranslated("Cancelar"),
         .isDestructive = true});
    // The dialog deletes itself on closing, and the QPointer then turns null, so confirmation()
    // does not return a dead widget.
    confirmation_->setAttribute(Qt::WA_DeleteOnClose);
    // The answer itself quits, never a flag read after the question has closed.
    connect(confirmation_, &WindowConfirmation::answered, this, [this](bool confirmed) {
        // This is the one place that clears the flag, so that after "Cancelar" the button can ask
        // again.
        request_.isAsking = false;
        if (confirmed) {
            services_.quit();
        }
    });
    confirmation_->open();
}

} // namespace kestrune

#include "moc_SettingsQuitRow.cpp"
