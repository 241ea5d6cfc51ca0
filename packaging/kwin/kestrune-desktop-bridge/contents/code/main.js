// Kestrune's desktop bridge inside KWin (Plasma 5.27 and 6): reports the active window to Kestrune and
// carries out the window commands it asks for. The contract is packaging/dbus/. A KWin script can
// call D-Bus methods but not serve them, so commands come through Kestrune's long poll; and it
// hears nothing of a call that failed, so Kestrune's coming and going is watched by asking the bus
// who owns Kestrune's name, every second.

const service = "dev.kestrune.Kestrune";
const path = "/dev/kestrune/Kestrune/DesktopBridge";
const bridge = "dev.kestrune.Kestrune.DesktopBridge";
const bus = ["org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus"];
const watchInterval = 1000;
// Kestrune holds a poll for at most 20 seconds: one unanswered for longer was lost.
const lostPoll = 30000;
// KWin activates no window just before each window it activates: only a "no window" that lasts
// this long is reported.
const settleTime = 100;

// The connection that owns Kestrune's name, as the last look found it ("" when none did), which
// every call goes to (never to a later owner of the name), and the poll loop that belongs to it: a new owner starts a loop and ends the one before, since two loops
// would take turns letting each other's poll go at once.
let owner = "";
let loop = 0;
let pollSent = 0;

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

// KWin 6.7 keeps frames in fractions of a pixel and adds its arithmetic's noise (300.00000000000006):
// a hundredth of a pixel keeps a fractional scale's places and drops the noise.
function rounded(value) {
    return Math.round(value * 100) / 100;
}

function frameOf(window) {
    const frame = window.frameGeometry;
    return { x: rounded(frame.x), y: rounded(frame.y), width: rounded(frame.width), height: rounded(frame.height) };
}

// One app's windows share its desktop entry (on Wayland, their app id), or their class when KWin
// knows no entry.
function sameApp(a, b) {
    const entry = String(a.desktopFileName || "");
    return entry !== "" ? String(b.desktopFileName || "") === entry : a.resourceClass === b.resourceClass;
}

function report() {
    const window = activeWindow();
    const description = window && window.normalWindow
        ? { appId: String(window.desktopFileName || ""), resourceClass: String(window.resourceClass || ""),
            resourceName: String(window.resourceName || ""), pid: window.pid }
        : {};
    if (owner !== "") {
        callDBus(owner, path, bridge, "ActiveWindowChanged", description);
    }
}

function watch() {
    callDBus(...bus, "NameHasOwner", service, (present) => {
        if (!present) {
            owner = "";
            return;
        }
        callDBus(...bus, "GetNameOwner", service, (current) => {
            const lost = pollSent !== 0 && Date.now() - pollSent > lostPoll;
            if (current !== owner || lost) {
                owner = current;
                report();
                poll(++loop);
            }
        });
    });
}

function poll(ownLoop) {
    pollSent = Date.now();
    const polled = owner;
    callDBus(polled, path, bridge, "NextRequest", (request) => {
        if (ownLoop !== loop) {
            return;
        }
        pollSent = 0;
        if (request && request.serial !== undefined) {
            answer(request, (answered) => callDBus(polled, path, bridge, "Answer", answered));
        }
        poll(ownLoop);
    });
}

// A list of KWin's own (KWin 6's outputs and desktops, which are no JavaScript Arrays) as an Array.
function listOf(items) {
    const list = [];
    for (let index = 0; index < items.length; ++index) {
        list.push(items[index]);
    }
    return list;
}

// KWin 6 lists its outputs and takes one for an area; KWin 5.27 counts its screens and takes a
// screen's number.
function screens() {
    const outputs = workspace.screens !== undefined ? listOf(workspace.screens)
                                                    : Array.from({ length: workspace.numScreens }, (_, screen) => screen);
    return outputs.map((output) => {
        const whole = workspace.clientArea(KWin.ScreenArea, output, workspace.currentDesktop);
        const usable = workspace.clientArea(KWin.MaximizeArea, output, workspace.currentDesktop);
        return { x: whole.x, y: whole.y, width: whole.width, height: whole.height, usableX: usable.x,
                 usableY: usable.y, usableWidth: usable.width, usableHeight: usable.height };
    });
}

// A request's argument, or an error that answers the request: a request that lacks one, or has one
// of another type, fails alone.
function argument(request, key, type) {
    const value = request[key];
    if (typeof value !== type || (type === "number" && !Number.isFinite(value))) {
        throw new Error("malformed request: no " + (type === "string" ? "text" : type) + " " + key);
    }
    return value;
}

// Every failure answers its one request. A command that asks the bus first is carried out as a
// function, which answers once the bus did.
function answer(request, send) {
    const finish = (answered) => {
        answered.serial = request.serial;
        send(answered);
    };
    let answered;
    try {
        answered = carryOut(request);
    } catch (error) {
        answered = { error: String(error.message || error) };
    }
    if (typeof answered === "function") {
        answered(finish);
    } else {
        finish(answered);
    }
}

function carryOut(request) {
    const command = argument(request, "command", "string");
    const active = activeWindow();
    switch (command) {
    case "focused-window": {
        if (!active) {
            return { error: "no-window" };
        }
        const answered = frameOf(active);
        answered.window = idOf(active);
        answered.pid = active.pid;
        answered.fullScreen = Boolean(active.fullScreen);
        answered.resizable = Boolean(active.resizeable);
        return answered;
    }
    case "window-frame": {
        const window = windowById(argument(request, "window", "string"));
        return window ? frameOf(window) : { error: "gone" };
    }
    case "set-window-frame": {
        const window = windowById(argument(request, "window", "string"));
        const frame = {};
        for (const key of ["x", "y", "width", "height"]) {
            frame[key] = argument(request, key, "number");
        }
        if (!window) {
            return { error: "gone" };
        }
        // A maximised window keeps that state, and so its place, until it leaves it.
        if (window.maximizable) {
            window.setMaximize(false, false);
        }
        window.frameGeometry = frame;
        return {};
    }
    case "screens":
        return { screens: screens() };
    case "hide-app":
    case "quit-app": {
        if (!active) {
            return { error: "no-window" };
        }
        for (const window of windows().filter((window) => window.normalWindow && sameApp(window, active))) {
            if (command === "hide-app") {
                window.minimized = true;
            } else {
                window.closeWindow();
            }
        }
        return {};
    }
    case "show-desktop":
        // The one way both KWin 5.27 (whose workspace has no showingDesktop) and KWin 6 offer.
        workspace.slotToggleShowDesktop();
        return {};
    case "app-windows":
        // KWin's own way: the window view of the active window's class (its Ctrl+F7).
        return throughEffect("windowview", "ExposeClass");
    default:
        return carryOutWindowManager(command, request, active);
    }
}

// The window manager's own commands: the window's, the virtual desktops', and Plasma's panels.

function setActiveWindow(window) {
    if (workspace.activeWindow !== undefined) {
        workspace.activeWindow = window;
    } else {
        workspace.activeClient = window;
    }
}

// KWin 6 lists its desktops as objects and names the current one; KWin 5.27 counts them and
// numbers the current one from 1. The first and the last are the row's ends.
function stepDesktop(step) {
    if (typeof workspace.currentDesktop === "object") {
        const desktops = listOf(workspace.desktops);
        const index = desktops.findIndex((desktop) => desktop.id === workspace.currentDesktop.id) + step;
        if (index >= 0 && index < desktops.length) {
            workspace.currentDesktop = desktops[index];
        }
    } else {
        const number = workspace.currentDesktop + step;
        if (number >= 1 && number <= workspace.desktops) {
            workspace.currentDesktop = number;
        }
    }
}

const plasmaShell = "org.kde.plasmashell";
const globalAccel = "org.kde.kglobalaccel";
// The global shortcuts' components of the emoji selector's and the screenshot tool's desktop entries.
const emojiSelector = "org_kde_plasma_emojier_desktop";
const screenshotTool = "org_kde_spectacle_desktop";

// KWin's shortcut that shows one of its effects, where KWin runs that effect: a KWin that draws
// without OpenGL (KWin 6 on a machine without a graphics device) has no overview and no window
// view, and its shortcut would do nothing the user could see.
function throughEffect(effect, shortcut) {
    return (finish) => callDBus("org.kde.KWin", "/Effects", "org.kde.kwin.Effects", "isEffectLoaded", effect,
                                (loaded) => {
        if (loaded) {
            invokeShortcut("kwin", shortcut);
        }
        finish(loaded ? {} : { error: "unsupported" });
    });
}

function invokeShortcut(component, shortcut) {
    callDBus(globalAccel, "/component/" + component, "org.kde.kglobalaccel.Component", "invokeShortcut", shortcut);
}

// The program a desktop entry brings, started through the global shortcut the entry declares, as
// its key would start it; only where the entry is installed: a call to a component that is not
// there fails unheard, and the user would see nothing happen.
function throughDesktopEntry(component) {
    return (finish) => callDBus(globalAccel, "/kglobalaccel", "org.kde.KGlobalAccel", "allComponents",
                                (components) => {
        const present = listOf(components || []).map(String).includes("/component/" + component);
        if (present) {
            invokeShortcut(component, "_launch");
        }
        finish(present ? {} : { error: "unsupported" });
    });
}

function carryOutWindowManager(command, request, active) {
    switch (command) {
    case "maximize-window":
    case "minimize-window":
    case "close-window": {
        const window = windowById(argument(request, "window", "string"));
        if (!window) {
            return { error: "gone" };
        }
        if (command === "maximize-window") {
            if (!window.maximizable) {
                return { error: "unsupported" };
            }
            window.setMaximize(true, true);
        } else if (command === "minimize-window") {
            window.minimized = true;
        } else {
            window.closeWindow();
        }
        return {};
    }
    case "previous-workspace":
    case "next-workspace":
        stepDesktop(command === "next-workspace" ? 1 : -1);
        return {};
    case "previous-app-window":
    case "next-app-window": {
        if (!active) {
            return { error: "no-window" };
        }
        const list = windows().filter((window) => window.normalWindow && !window.skipTaskbar &&
                                               sameApp(window, active));
        const index = Math.max(0, list.indexOf(active));
        const target = list[(index + (command === "next-app-window" ? 1 : list.length - 1)) % list.length];
        if (target && target !== active) {
            setActiveWindow(target);
        }
        return {};
    }
    // Plasma's launcher, as its shell opens it for Alt+F1; its emoji selector (Meta+.) and its
    // screenshot tool (Print), through the global shortcuts their desktop entries bring. Each is
    // asked for only where it is.
    case "app-grid":
        return (finish) => callDBus(...bus, "NameHasOwner", plasmaShell, (present) => {
            if (present) {
                callDBus(plasmaShell, "/PlasmaShell", "org.kde.PlasmaShell", "activateLauncherMenu");
            }
            finish(present ? {} : { error: "unsupported" });
        });
    case "emoji-picker":
        return throughDesktopEntry(emojiSelector);
    case "screenshot":
        return throughDesktopEntry(screenshotTool);
    // KWin's Overview effect, as its own shortcut (Meta+W) toggles it.
    case "overview":
        return throughEffect("overview", "Overview");
    // Plasma's notifications and its quick controls live in the panel's tray, which nothing outside
    // the panel opens.
    case "notifications":
    case "quick-settings":
        return { error: "unsupported" };
    default:
        return { error: "unknown command " + command };
    }
}

const settling = new QTimer();
settling.singleShot = true;
settling.interval = settleTime;
settling.timeout.connect(report);

function activated(window) {
    if (window && window.normalWindow) {
        settling.stop();
        report();
    } else {
        settling.start();
    }
}

if (workspace.windowActivated !== undefined) {
    workspace.windowActivated.connect(activated);
} else {
    workspace.clientActivated.connect(activated);
}

const watching = new QTimer();
watching.interval = watchInterval;
watching.timeout.connect(watch);
watching.start();
watch();
