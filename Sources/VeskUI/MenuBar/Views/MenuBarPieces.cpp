/*
 * Swaps a widget's rows for newly built ones inside a layout that stays. The constructor builds
 * nothing, so the owner calls `rebuild` for the first rows.
 */
#include "VeskUI/MenuBar/Views/MenuBarPieces.hpp"

#include "VeskUI/Design/Views/Kit.hpp"

#include <QVBoxLayout>

namespace kestrune {

MenuBarBody::MenuBarBody(QWidget* owner, std::function<void(QWidget&, QVBoxLayout&)> build)
    : owner_(owner)
    , build_(std::move(build)) {
    auto* layout = new QVBoxLayout(owner_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QObject::connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, owner_, [this] { rebuild(); });
}

void MenuBarBody::rebuild() {
    if (body_ != nullptr) {
        // Deletion waits for the event loop, so the old body is hidden and detached first;
        // otherwise it would share the layout with the new one.
        body_->hide();
        body_->setParent(nullptr);
        body_->deleteLater();
    }
    body_ = new QWidget(owner_);
    auto* rows = new QVBoxLayout(body_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    build_(*body_, *rows);
    owner_->layout()->addWidget(body_);
}

} // namespace kestrune
