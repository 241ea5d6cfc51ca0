#include "VeskUI/Design/Views/AppTheme.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/RefreshLoop.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/KitStyle.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace kestrune {

namespace {

class ShownWatcher final : public QObject {
public:
    ShownWatcher(QWidget* view, RefreshLoop& loop, std::unique_ptr<RefreshLoop> owned = nullptr)
        : QObject(view)
        , owned_(std::move(owned))
        , loop_(loop) {
        view->installEventFilter(this);
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) {
                loop_.applicationDidBecomeActive();
            }
        });
        if (view->isVisible()) {
            loop_.start();
        }
    }
    ~ShownWatcher() override { loop_.stop(); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            loop_.start();
        } else if (event->type() == QEvent::Hide) {
            loop_.stop();
        }
        return false;
    }

private:
    std::unique_ptr<RefreshLoop> owned_;
    RefreshLoop& loop_;
};

QPalette paletteOf(const ResolvedTheme& theme) {
    QPalette palette;
    const auto set = [&](QPalette::ColorRole role, const Tone& tone) {
        palette.setColor(role, colorOf(tone));
    };
    set(QPalette::Window, theme.surfaces.base);
    set(QPalette::WindowText, theme.text.primary);
    set(QPalette::Base, theme.surfaces.surface);
    set(QPalette::AlternateBase, theme.surfaces.raised);
    set(QPalette::Text, theme.text.primary);
    set(QPalette::PlaceholderText, theme.text.tertiary);
    set(QPalette::Button, theme.surfaces.surfaceHigh);
    set(QPalette::ButtonText, theme.text.primary);
    set(QPalette::BrightText, theme.text.ink);
    set(QPalette::Highlight, theme.accent.accent);
    set(QPalette::HighlightedText, theme.accent.onAccent);
    set(QPalette::ToolTipBase, theme.surfaces.surfaceHigh);
    set(QPalette::ToolTipText, theme.text.primary);
    set(QPalette::Link, theme.accent.bright);
    set(QPalette::Mid, theme.overlays.stroke);
    palette.setColor(QPalette::Disabled, QPalette::Text, colorOf(theme.text.tertiary));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, colorOf(theme.text.tertiary));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, colorOf(theme.text.tertiary));
    return palette;
}

} // namespace

void applyAppTheme(QWidget* root) {
    KitStyle::install();
    root->setPalette(paletteOf(Palette::theme()));
    root->setAutoFillBackground(true);
    QObject::connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, root,
                     [window = QPointer<QWidget>(root)] {
                         if (window) {
                             window->setPalette(paletteOf(Palette::theme()));
                         }
                     });
}

void keepFreshWhileShown(QWidget* view, RefreshLoop& loop) {
    new ShownWatcher(view, loop);
}

RefreshLoop& keepFreshWhileShown(QWidget* view, std::unique_ptr<RefreshLoop> loop) {
    RefreshLoop& kept = *loop;
    new ShownWatcher(view, kept, std::move(loop));
    return kept;
}

} // namespace kestrune
