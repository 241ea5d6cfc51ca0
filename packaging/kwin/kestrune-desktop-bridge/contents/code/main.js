// Kestrune's desktop bridge inside KWin (Plasma 5.27): reports the active window to Kestrune and
// carries out the window commands it asks for. The contract is packaging/dbus/. A KWin script can
// call D-Bus methods but not serve them, so commands come through Kestrune's long poll.

const service = "dev.kestrune.Kestrune";
const path = "/dev/kestrune/Kestrune/DesktopBridge";
const bridge = "dev.kestrune.Kestrune.DesktopBridge";
// Kestrune holds a poll for at most 20 seconds: one older than this was lost with Kestrune.
const lostPoll = 30000;

let pollStarted = 0;

function activeWindow() {
    return workspace.activeWindow !== undefined ? workspace.activeWindow : workspace.activeClient;
}

function windows() {
    return workspace.windowList !== undefined ? workspace.windowList() : workspace.clientList();
}

function idOf(window) {
    return String(window.internalId);
}

function windowById(id) {
    return windows().find((window) => idOf(window) === id) || null;
}

function frameOf(window) {
    const frame = window.frameGeometry;
    return { x: frame.x, y: frame.y, width: frame.width, height: frame.height };
}

function sameApp(a, b) {
    return a.resourceClass === b.resourceClass && a.pid === b.pid;
}

function report() {
    const window = activeWindow();
    const description = window && window.normalWindow
        ? { appId: String(window.desktopFileName || ""), resourceClass: String(window.resourceClass || ""),
            resourceName: String(window.resourceName || ""), pid: window.pid }
        : {};
    // The reply also says Kestrune is there: the poll starts, or starts again when it was lost.
    callDBus(service, path, bridge, "ActiveWindowChanged", description, () => {
        if (pollStarted === 0 || Date.now() - pollStarted > lostPoll) {
            poll();
        }
    });
}

function poll() {
    pollStarted = Date.now();
    callDBus(service, path, bridge, "NextRequest", (request) => {
        pollStarted = 0;
        if (request && request.serial !== undefined) {
            const answer = carryOut(request);
            answer.serial = request.serial;
            callDBus(service, path, bridge, "Answer", answer);
        }
        poll();
    });
}

function screens() {
    const list = [];
    for (let screen = 0; screen < workspace.numScreens; ++screen) {
        const whole = workspace.clientArea(KWin.ScreenArea, screen, workspace.currentDesktop);
        const usable = workspace.clientArea(KWin.MaximizeArea, screen, workspace.currentDesktop);
        list.push({ x: whole.x, y: whole.y, width: whole.width, height: whole.height, usableX: usable.x,
                    usableY: usable.y, usableWidth: usable.width, usableHeight: usable.height });
    }
    return list;
}

function carryOut(request) {
    const active = activeWindow();
    switch (request.command) {
    case "focused-window": {
        if (!active) {
            return { error: "no-window" };
        }
        const answer = frameOf(active);
        answer.window = idOf(active);
        answer.pid = active.pid;
        answer.fullScreen = Boolean(active.fullScreen);
        answer.resizable = Boolean(active.resizeable);
        return answer;
    }
    case "window-frame": {
        const window = windowById(request.window);
        return window ? frameOf(window) : { error: "gone" };
    }
    case "set-window-frame": {
        const window = windowById(request.window);
        if (!window) {
            return { error: "gone" };
        }
        window.frameGeometry = { x: request.x, y: request.y, width: request.width, height: request.height };
        return {};
    }
    case "screens":
        return { screens: screens() };
    case "hide-app":
    case "quit-app": {
        if (!active) {
            return { error: "no-window" };
        }
        for (const window of windows().filter((window) => sameApp(window, active))) {
            if (request.command === "hide-app") {
                window.minimized = true;
            } else {
                window.closeWindow();
            }
        }
        return {};
    }
    default:
        return { error: "unknown command " + request.command };
    }
}

if (workspace.windowActivated !== undefined) {
    workspace.windowActivated.connect(report);
} else {
    workspace.clientActivated.connect(report);
}
report();
