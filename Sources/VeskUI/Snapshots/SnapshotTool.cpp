/*
 * Turns a parsed request and a catalogue of screens into PNG files. The catalogue is filtered once
 * by name, then each remaining screen is built afresh for each look, settled, painted and torn
 * down before the next image starts. One theme centre lives as long as the renderer and is set
 * anew for each image, while the main loop and the identifier source are created per image, so
 * posted work and identifiers do not carry over. The first image that cannot be written ends the
 * run.
 */
#include "VeskUI/Snapshots/SnapshotTool.hpp"

#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/LanguageApplying.hpp"
#include "VeskUI/Design/DesktopLook.hpp"
#include "VeskUI/Design/ThemeCenter.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Snapshots/SnapshotKeyLightClock.hpp"
#include "VeskUI/Snapshots/SnapshotLook.hpp"
#include "VeskUI/Snapshots/SnapshotRequest.hpp"

#include <QCoreApplication>
#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <filesystem>
#include <fmt/format.h>
#include <optional>
#include <system_error>

namespace kestrune {

namespace {

// Enough rounds for work that posts work, and a bound for a screen that keeps itself busy.
constexpr int maxSettleRounds = 64;

// Runs what is ready now, on our main loop and in Qt's queue, until neither has more to do; time
// never moves on, so no timer comes due that was not due already.
void settle(ManualExecutor& mainLoop) {
    for (int round = 0; round < maxSettleRounds; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Qt events can post work on the main loop and that work can post Qt events, so only a
        // round in which the loop ran nothing ends the wait. The last delivery covers what was
        // posted to Qt meanwhile.
        if (mainLoop.runUntilIdle() == 0) {
            QCoreApplication::sendPostedEvents();
            return;
        }
    }
}

// The active window's colours for the inactive state too, so a view drawn offscreen looks focused.
void drawAsActiveWindow(QWidget& widget) {
    QPalette palette = widget.palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colorRole = static_cast<QPalette::ColorRole>(role);
        palette.setBrush(QPalette::Inactive, colorRole, palette.brush(QPalette::Active, colorRole));
    }
    widget.setPalette(palette);
}

} // namespace

struct SnapshotRenderer::State {
    FixedDesktopLook desktop;
    DiscardingLanguageApplier languages;
    // Declared last because it is built on the two members above and must be destroyed before
    // them.
    ThemeCenter theme{desktop, true, languages};
};

SnapshotRenderer::SnapshotRenderer()
    : state_(std::make_unique<State>()) {
    ThemeNotifier::follow(state_->theme);
}

// Defaulted here, where State is complete; the unique_ptr could not delete it from the header.
SnapshotRenderer::~SnapshotRenderer() = default;

QImage SnapshotRenderer::render(const SnapshotScreen& screen, const SnapshotLook& look) {
    state_->theme.setProfileAccent(std::nullopt);
    look.applyTo(state_->theme);

    // The loop, the identifiers and the context are declared before the view, so they are
    // destroyed after it; what the screen built may still refer to them.
    ManualExecutor mainLoop({}, SnapshotTime::moment());
    SequenceUuidGenerator ids;
    SnapshotContext context{mainLoop, mainLoop.clock(), SnapshotTime::calendar(), state_->theme, ids};
    SnapshotView view = screen.build(context);
    QWidget& widget = *view.widget;
    // Must be set before show(), which then lays the widget out without a window appearing.
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    widget.resize(screen.size);
    widget.show();
    settle(mainLoop);
    if (screen.inKeyWindow) {
        drawAsActiveWindow(widget);
    }

    // A screen of 400 by 300 points gives 800 by 600 pixels; the pixel ratio lets the widget still
    // paint in points. The fill is needed because a new QImage starts with undefined pixels.
    QImage image(screen.size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    widget.render(&image);
    // The widget goes first, while its model, the loop and the context still exist, and whatever
    // its destruction posted is run before they go.
    view.widget.reset();
    settle(mainLoop);
    return image;
}

int renderSnapshots(const SnapshotRequest& request, std::vector<SnapshotScreen> catalogue, std::FILE* out,
                    std::FILE* error) {
    // The list is the function's own copy. A filter that matches nothing leaves it empty, which is
    // no error: the run reports 0 images and returns 0.
    std::erase_if(catalogue, [&](const SnapshotScreen& screen) { return !request.selects(screen.name); });
    // The scope lives until the function returns, so it covers every screen built below.
    std::optional<L10n::LanguageScope> language;
    if (request.language) {
        language.emplace(*request.language, std::span<const std::string>());
    }

    SnapshotRenderer renderer;
    int written = 0;
    for (const SnapshotScreen& screen : catalogue) {
        for (const SnapshotLook& look : request.looks) {
            const std::filesystem::path folder = std::filesystem::path(request.directory) / look.name;
            const std::filesystem::path file = folder / (screen.name + ".png");
            std::error_code failure;
            std::filesystem::create_directories(folder, failure);
            // A folder that could not be made skips the rendering. Only that case has a reason to
            // print, as save() answers just true or false. Images already written stay on disk.
            if (failure ||
                !renderer.render(screen, look).save(QString::fromStdString(file.string()), "PNG")) {
                fmt::print(error, "vesk-snapshots: could not write {}{}\n", file.string(),
                           failure ? ": " + failure.message() : "");
                return 1;
            }
            ++written;
        }
    }
    fmt::print(out, "{} images of {} screens in {}\n", written, catalogue.size(), request.directory);
    return 0;
}

} // namespace kestrune
