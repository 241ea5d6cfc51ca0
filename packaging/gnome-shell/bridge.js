// Kestrune's desktop bridge inside GNOME Shell: reports the focused window to Kestrune and carries
// out the window commands it asks for, over the contract of packaging/dbus/ (the same as the KWin
// script's, so commands come through Kestrune's long poll here too); and reads and sets the Shell's
// clipboard for it, which the Shell lets no other client at.
//
// This is the body of both forms of the extension (legacy.js for the Shells that load scripts,
// module.js for those that load modules): it names Cogl, Gio, GLib, Meta, Shell, St, Main,
// Keyboard, PanelMenu and PopupMenu, which each form's head brings in its own way. Where Shells
// differ, it asks the Shell for the feature rather than for its version.

const service = 'dev.kestrune.Kestrune';
const path = '/dev/kestrune/Kestrune/DesktopBridge';
const bridge = 'dev.kestrune.Kestrune.DesktopBridge';
// Kestrune holds a poll for at most 20 seconds.
const callPatience = 30000;
// A poll that failed while Kestrune's name stayed is asked again after this pause, so that a
// Kestrune that keeps failing it is not asked in a tight loop.
const pollRetry = 1000;

const text = value => new GLib.Variant('s', value);
// The indicator's place in the panel's status area.
const indicatorRole = 'kestrune';

// The forms of text an app may offer, in the order they are read.
const textTypes = ['text/plain;charset=utf-8', 'UTF8_STRING', 'text/plain', 'STRING', 'TEXT'];
// Most bytes one clipboard answer carries, in base64: the session bus takes none much larger
// message.
const largestClipboard = 96 * 1024 * 1024;
// The largest picture a heads-up overlay takes, in device pixels: a side, and the whole (16 MiB of
// pixels, far above any card and far below what the bus carries); Kestrune sends none larger.
const largestOverlaySide = 4096;
const largestOverlayPixels = 4 * 1024 * 1024;
// The overlay's actor among the Shell's chrome, as a look at the Shell's actors finds it.
const overlayName = 'kestrune-heads-up';

// A request's argument, or an error that answers the request: a request that lacks one, or has one
// of another type, fails alone.
function textArgument(request, key) {
    const value = request[key];
    if (!value || value.get_type_string() !== 's')
        throw new Error(`malformed request: no text ${key}`);
    return value.unpack();
}

function textsArgument(request, key) {
    const value = request[key];
    if (!value || value.get_type_string() !== 'as')
        throw new Error(`malformed request: no texts ${key}`);
    return value.deepUnpack();
}

function realArgument(request, key) {
    const value = request[key];
    const number = value ? value.unpack() : undefined;
    if (typeof number !== 'number' || !Number.isFinite(number))
        throw new Error(`malformed request: no number ${key}`);
    return number;
}

function numberArgument(request, key) {
    return Math.round(realArgument(request, key));
}

// Whether the window is maximised in either direction. Shells before 49 tell which directions
// (get_maximized); later ones only whether (is_maximized).
function isMaximized(window) {
    return typeof window.get_maximized === 'function' ? window.get_maximized() !== 0 : window.is_maximized();
}

// Maximises the window, or gives it back its size, in both directions. Shells before 49 take the
// directions and refuse a call without them; later ones take none.
function wholly(window, change) {
    try {
        window[change]();
    } catch (error) {
        if (!(error instanceof TypeError) && !String(error).includes('argument'))
            throw error;
        window[change](Meta.MaximizeFlags.BOTH);
    }
}

// Whether the window's size can be changed once it leaves the maximised or tiled state, which is
// the state a window is placed from: the Shell's allows_resize() says no for any maximised window.
function isResizable(window) {
    return window.allows_resize() || (isMaximized(window) && window.resizeable);
}

// Kestrune's picture of a heads-up display as the Shell draws it: the pixels are premultiplied,
// four bytes each in the order blue, green, red, alpha. Shells from 46 on want the drawing's own
// context first.
function overlayContent(pixels, width, height) {
    const content = St.ImageContent.new_with_preferred_size(width, height);
    const picture = [new GLib.Bytes(pixels), Cogl.PixelFormat.BGRA_8888_PRE, width, height, width * 4];
    if (content.set_bytes.length > picture.length)
        picture.unshift(global.stage.get_context().get_backend().get_cogl_context());
    content.set_bytes(...picture);
    return content;
}

// The alpha a request gives the overlay, 0 to 1, as the Shell's 0 to 255.
function opacityIn(request) {
    const alpha = realArgument(request, 'opacity');
    if (alpha < 0 || alpha > 1)
        throw new Error('malformed request: no opacity between 0 and 1');
    return Math.round(alpha * 255);
}

class DesktopBridge {
    // `folder`: the extension's own, where the installer wrote which program Kestrune is.
    constructor(folder) {
        this._folder = folder;
    }

    enable() {
        this._cancellable = new Gio.Cancellable();
        this._program = this._kestruneProgram();
        // The connection of Kestrune's own program that owns Kestrune's name, once checked; every
        // call goes to it alone, never to whoever owns the name later.
        this._kestrune = null;
        // Every appearance of Kestrune's name starts one poll loop and ends the one before: two
        // loops would take turns letting each other's poll go at once.
        this._loop = 0;
        this._retry = 0;
        // The panel indicator Kestrune asked for, standing in for a tray the Shell does not have.
        this._indicator = null;
        // The heads-up display Kestrune shows through the Shell: chrome above every window, which
        // takes neither the keyboard focus nor the pointer, where a window of Kestrune's own would
        // take the focus from the app in front.
        this._overlay = null;
        this._focus = global.display.connect('notify::focus-window', () => this._report());
        // Every new owner of the clipboard (an app's copy, or ours) is told to Kestrune, which
        // keeps what someone copies while an app pastes.
        this._selection = global.display.get_selection();
        this._selectionOwner = this._selection.connect('owner-changed', (selection, type) => {
            if (type === Meta.SelectionType.SELECTION_CLIPBOARD)
                this._call('ClipboardChanged', null);
        });
        // Kestrune may start after the shell, or again: its name appearing starts the reports and
        // the poll, once its owner proves to be Kestrune.
        this._watch = Gio.bus_watch_name(Gio.BusType.SESSION, service, Gio.BusNameWatcherFlags.NONE,
            (connection, name, owner) => {
                const loop = ++this._loop;
                this._kestrune = null;
                this._hideIndicator();
                this._hideOverlay();
                this._checkOwner(owner, isKestrune => {
                    if (loop !== this._loop || !isKestrune)
                        return;
                    this._kestrune = owner;
                    // What Kestrune shows through the extension it asks for again now.
                    this._call('Started', null);
                    this._report();
                    this._poll(loop);
                });
            },
            () => {
                ++this._loop;
                this._kestrune = null;
                this._hideIndicator();
                this._hideOverlay();
            });
    }

    disable() {
        global.display.disconnect(this._focus);
        this._selection.disconnect(this._selectionOwner);
        Gio.bus_unwatch_name(this._watch);
        this._hideIndicator();
        this._hideOverlay();
        ++this._loop;
        if (this._retry)
            GLib.source_remove(this._retry);
        this._cancellable.cancel();
    }

    // The program the installer named; "" when it named none, and then no owner is Kestrune.
    _kestruneProgram() {
        try {
            const [, bytes] = GLib.file_get_contents(`${this._folder}/program`);
            return new TextDecoder().decode(bytes).trim();
        } catch (error) {
            return '';
        }
    }

    // The owner of Kestrune's name is Kestrune when its process runs Kestrune's own program, as
    // the desktop's portals tell a caller by its process: any other program of the user could take
    // the name first, and would hear every focus change and could ask for the clipboard.
    _checkOwner(owner, checked) {
        Gio.DBus.session.call('org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus',
            'GetConnectionUnixProcessID', new GLib.Variant('(s)', [owner]), null, Gio.DBusCallFlags.NONE,
            callPatience, this._cancellable, (connection, result) => {
                let program = '';
                try {
                    const [pid] = connection.call_finish(result).deepUnpack();
                    // A program replaced by an update while it runs is still the one that runs.
                    program = GLib.file_read_link(`/proc/${pid}/exe`).replace(/ \(deleted\)$/, '');
                } catch (error) {
                    program = '';
                }
                checked(program !== '' && program === this._program);
            });
    }

    _call(method, parameters, answered = () => {}, failed = () => {}) {
        if (!this._kestrune) {
            failed(new Error('Kestrune is not on the bus'));
            return;
        }
        Gio.DBus.session.call(this._kestrune, path, bridge, method, parameters, null, Gio.DBusCallFlags.NONE,
            callPatience, this._cancellable, (connection, result) => {
                let reply = null;
                try {
                    reply = connection.call_finish(result);
                } catch (error) {
                    failed(error);
                    return;
                }
                answered(reply);
            });
    }

    // The Shell's app of a window when it comes from a desktop entry. For any other window the
    // Shell makes up an id ("window:2") that names nothing outside it: the window's own class
    // stands for its app then.
    _entryApp(window) {
        const app = Shell.WindowTracker.get_default().get_window_app(window);
        return app && !app.is_window_backed() ? app : null;
    }

    _report() {
        const window = global.display.focus_window;
        const description = {};
        if (window) {
            const app = this._entryApp(window);
            description.appId = text(app ? app.get_id() : '');
            description.resourceClass = text(window.get_wm_class() || '');
            description.resourceName = text(window.get_wm_class_instance() || '');
            description.pid = new GLib.Variant('i', window.get_pid());
        }
        this._call('ActiveWindowChanged', new GLib.Variant('(a{sv})', [description]));
    }

    _poll(loop) {
        this._call('NextRequest', null, reply => {
            if (loop !== this._loop)
                return;
            const [request] = reply.deepUnpack();
            if (request.serial !== undefined)
                this._reply(request);
            this._poll(loop);
        }, () => {
            // Gone with Kestrune's name, whose watch starts the next loop; otherwise a time-out or
            // an error of this one call.
            if (loop !== this._loop)
                return;
            this._retry = GLib.timeout_add(GLib.PRIORITY_DEFAULT, pollRetry, () => {
                this._retry = 0;
                if (loop === this._loop)
                    this._poll(loop);
                return GLib.SOURCE_REMOVE;
            });
        });
    }

    // Every failure answers its one request.
    _answer(request) {
        let answer;
        try {
            answer = this._carryOut(request);
        } catch (error) {
            answer = { error: text(String(error.message || error)) };
        }
        answer.serial = request.serial;
        return answer;
    }

    _windowById(id) {
        return global.display.list_all_windows().find(window => String(window.get_stable_sequence()) === id) || null;
    }

    // Every window of the window's app: its desktop entry's, or those of its class that have none.
    _windowsOfApp(window) {
        const app = this._entryApp(window);
        if (app)
            return app.get_windows();
        const windowClass = window.get_wm_class();
        return global.display.list_all_windows().filter(other => other === window ||
            (windowClass && other.get_window_type() === Meta.WindowType.NORMAL &&
             other.get_wm_class() === windowClass && !this._entryApp(other)));
    }

    _frameOf(window) {
        const frame = window.get_frame_rect();
        return {
            x: new GLib.Variant('d', frame.x), y: new GLib.Variant('d', frame.y),
            width: new GLib.Variant('d', frame.width), height: new GLib.Variant('d', frame.height),
        };
    }

    _screens() {
        const screens = [];
        const workspace = global.workspace_manager.get_active_workspace();
        for (let monitor = 0; monitor < global.display.get_n_monitors(); ++monitor) {
            const whole = global.display.get_monitor_geometry(monitor);
            const usable = workspace.get_work_area_for_monitor(monitor);
            screens.push({
                x: new GLib.Variant('d', whole.x), y: new GLib.Variant('d', whole.y),
                width: new GLib.Variant('d', whole.width), height: new GLib.Variant('d', whole.height),
                usableX: new GLib.Variant('d', usable.x), usableY: new GLib.Variant('d', usable.y),
                usableWidth: new GLib.Variant('d', usable.width),
                usableHeight: new GLib.Variant('d', usable.height),
            });
        }
        return new GLib.Variant('aa{sv}', screens);
    }

    // An icon button in the panel's status area: Kestrune's icon (PNG bytes in base64), its label
    // as the button's name and the menu's first line, then one entry for each of Kestrune's items,
    // whose choice is told back to Kestrune by the item's id.
    _showIndicator(icon, label, items, labels) {
        if (items.length !== labels.length)
            throw new Error('malformed request: items and labels differ');
        if (!this._indicator) {
            this._indicator = new PanelMenu.Button(0.0, 'Kestrune', false);
            this._indicatorIcon = new St.Icon({ style_class: 'system-status-icon' });
            this._indicator.add_child(this._indicatorIcon);
            Main.panel.addToStatusArea(indicatorRole, this._indicator);
        }
        this._indicatorIcon.gicon = Gio.BytesIcon.new(new GLib.Bytes(GLib.base64_decode(icon)));
        this._indicator.accessible_name = label;
        const menu = this._indicator.menu;
        menu.removeAll();
        menu.addMenuItem(new PopupMenu.PopupMenuItem(label, { reactive: false }));
        menu.addMenuItem(new PopupMenu.PopupSeparatorMenuItem());
        items.forEach((item, index) => {
            const entry = new PopupMenu.PopupMenuItem(labels[index]);
            entry.connect('activate', () => this._call('IndicatorActivated', new GLib.Variant('(s)', [item])));
            menu.addMenuItem(entry);
        });
    }

    _hideIndicator() {
        if (!this._indicator)
            return;
        this._indicator.destroy();
        this._indicator = null;
        this._indicatorIcon = null;
    }

    // Only Kestrune's own program, the one connection this bridge polls, shows a picture here; one
    // larger than the bound is refused before its pixels are read.
    _showOverlay(request) {
        const [x, y, width, height] = ['x', 'y', 'width', 'height'].map(key => realArgument(request, key));
        const [imageWidth, imageHeight] = ['imageWidth', 'imageHeight']
            .map(key => numberArgument(request, key));
        const opacity = opacityIn(request);
        if (!(width > 0 && height > 0 && imageWidth > 0 && imageHeight > 0))
            throw new Error('malformed request: an empty overlay');
        if (imageWidth > largestOverlaySide || imageHeight > largestOverlaySide ||
            imageWidth * imageHeight > largestOverlayPixels)
            return { error: text('too-large') };
        const bytes = imageWidth * imageHeight * 4;
        const encoded = textArgument(request, 'pixels');
        if (encoded.length > 4 * Math.ceil(bytes / 3))
            throw new Error('malformed request: pixels of another size');
        const pixels = GLib.base64_decode(encoded);
        if (pixels.length !== bytes)
            throw new Error('malformed request: pixels of another size');
        if (!this._overlay) {
            // Above every window, the Shell's own popups included, and outside the chrome the
            // Shell tracks, which would take the pointer on the Shells that keep an input region.
            this._overlay = new St.Widget({
                name: overlayName, reactive: false, can_focus: false, track_hover: false,
            });
            Main.layoutManager.uiGroup.add_child(this._overlay);
        }
        this._overlay.content = overlayContent(pixels, imageWidth, imageHeight);
        this._overlay.set_position(x, y);
        this._overlay.set_size(width, height);
        this._overlay.opacity = opacity;
        this._overlay.show();
        return {};
    }

    _hideOverlay() {
        if (!this._overlay)
            return;
        this._overlay.destroy();
        this._overlay = null;
    }

    _carryOut(request) {
        const command = textArgument(request, 'command');
        const focused = global.display.focus_window;
        switch (command) {
        case 'focused-window': {
            if (!focused)
                return { error: text('no-window') };
            const answer = this._frameOf(focused);
            answer.window = text(String(focused.get_stable_sequence()));
            answer.pid = new GLib.Variant('i', focused.get_pid());
            answer.fullScreen = new GLib.Variant('b', focused.is_fullscreen());
            answer.resizable = new GLib.Variant('b', isResizable(focused));
            return answer;
        }
        case 'window-frame': {
            const window = this._windowById(textArgument(request, 'window'));
            return window ? this._frameOf(window) : { error: text('gone') };
        }
        case 'set-window-frame': {
            const window = this._windowById(textArgument(request, 'window'));
            const frame = ['x', 'y', 'width', 'height'].map(key => numberArgument(request, key));
            if (!window)
                return { error: text('gone') };
            // A maximised window keeps its place until it leaves that state.
            if (isMaximized(window))
                wholly(window, 'unmaximize');
            window.move_resize_frame(true, ...frame);
            return {};
        }
        case 'screens':
            return { screens: this._screens() };
        case 'hide-app':
        case 'quit-app': {
            if (!focused)
                return { error: text('no-window') };
            for (const window of this._windowsOfApp(focused)) {
                if (command === 'hide-app')
                    window.minimize();
                else
                    window.delete(global.get_current_time());
            }
            return {};
        }
        case 'show-indicator':
            this._showIndicator(textArgument(request, 'icon'), textArgument(request, 'label'),
                textsArgument(request, 'items'), textsArgument(request, 'labels'));
            return {};
        case 'hide-indicator':
            this._hideIndicator();
            return {};
        case 'show-overlay':
            return this._showOverlay(request);
        case 'set-overlay-opacity': {
            const opacity = opacityIn(request);
            if (this._overlay)
                this._overlay.opacity = opacity;
            return {};
        }
        case 'hide-overlay':
            this._hideOverlay();
            return {};
        // GNOME Shell has neither a shown desktop nor a view of one app's windows.
        case 'show-desktop':
        case 'app-windows':
            return { error: text('unsupported') };
        default:
            return this._carryOutWindowManager(command, request, focused);
        }
    }

    // The window manager's own commands: the window's, the workspaces', and the Shell's panels.
    _carryOutWindowManager(command, request, focused) {
        switch (command) {
        case 'maximize-window':
        case 'minimize-window':
        case 'close-window': {
            const window = this._windowById(textArgument(request, 'window'));
            if (!window)
                return { error: text('gone') };
            if (command === 'maximize-window') {
                if (!window.can_maximize())
                    return { error: text('unsupported') };
                wholly(window, 'maximize');
            } else if (command === 'minimize-window') {
                window.minimize();
            } else {
                window.delete(global.get_current_time());
            }
            return {};
        }
        case 'previous-workspace':
        case 'next-workspace': {
            // The Shell's workspaces lie in a row; the first and the last are its ends.
            const active = global.workspace_manager.get_active_workspace();
            const direction = command === 'next-workspace'
                ? Meta.MotionDirection.RIGHT : Meta.MotionDirection.LEFT;
            active.get_neighbor(direction).activate(global.get_current_time());
            return {};
        }
        case 'previous-app-window':
        case 'next-app-window': {
            if (!focused)
                return { error: text('no-window') };
            const windows = this._windowsOfApp(focused).filter(window => !window.skip_taskbar)
                .sort((a, b) => a.get_stable_sequence() - b.get_stable_sequence());
            const index = Math.max(0, windows.indexOf(focused));
            const step = command === 'next-app-window' ? 1 : windows.length - 1;
            const target = windows[(index + step) % windows.length];
            if (target && target !== focused)
                Main.activateWindow(target);
            return {};
        }
        case 'app-grid':
            if (Main.overview.visible && Main.overview.dash.showAppsButton.checked)
                Main.overview.hide();
            else
                Main.overview.showApps();
            return {};
        // The windows and workspaces; from the app grid, the windows.
        case 'overview':
            if (Main.overview.visible && !Main.overview.dash.showAppsButton.checked) {
                Main.overview.hide();
            } else {
                Main.overview.dash.showAppsButton.checked = false;
                Main.overview.show();
            }
            return {};
        case 'notifications':
        case 'quick-settings': {
            const menu = command === 'notifications' ? Main.panel.statusArea.dateMenu.menu
                : Main.panel.statusArea.quickSettings.menu;
            menu.toggle();
            return {};
        }
        // The Shell has no emoji picker of its own.
        case 'emoji-picker':
            return { error: text('unsupported') };
        // The Shell's own screenshot tool, as its Print key opens it.
        case 'screenshot': {
            const tool = Main.screenshotUI;
            if (!tool)
                return { error: text('unsupported') };
            if (tool.visible) {
                tool.close();
            } else {
                // A promise on the Shells that open it step by step.
                const opening = tool.open();
                if (opening instanceof Promise)
                    opening.catch(logError);
            }
            return {};
        }
        default:
            return { error: text(`unknown command ${command}`) };
        }
    }

    // The commands of the Shell's own services (its input sources, its clipboard) are carried out
    // by this block, every other one by _carryOut; each failure answers its one request. A service
    // that waits on an app answers once the app did.
    _reply(request) {
        const command = request.command && request.command.get_type_string() === 's'
            ? request.command.unpack() : '';
        const service = this._services()[command];
        const send = answer => {
            answer.serial = request.serial;
            this._call('Answer', new GLib.Variant('(a{sv})', [answer]));
        };
        const failed = error => send({ error: text(String(error.message || error)) });
        if (!service) {
            send(this._answer(request));
            return;
        }
        try {
            Promise.resolve(service.call(this, request)).then(send, failed);
        } catch (error) {
            failed(error);
        }
    }

    _services() {
        return {
            'input-sources': () => this._inputSources(),
            'select-input-source': request => this._selectInputSource(numberArgument(request, 'index')),
            'clipboard-text': request => this._clipboardText(this._clipboardType(request)),
            'clipboard-contents': request => this._clipboardContents(this._clipboardType(request)),
            'set-clipboard': request => this._setClipboard(this._clipboardType(request),
                textsArgument(request, 'types'),
                textsArgument(request, 'data').map(form => GLib.base64_decode(form))),
        };
    }

    _clipboardType(request) {
        switch (textArgument(request, 'selection')) {
        case 'clipboard':
            return St.ClipboardType.CLIPBOARD;
        case 'primary':
            return St.ClipboardType.PRIMARY;
        default:
            throw new Error('malformed request: no selection');
        }
    }

    // One form's bytes, as the app that owns the selection gives them; a form the app did not
    // give fails the read, and an empty one is empty.
    _clipboardForm(type, mimeType) {
        return new Promise((resolve, reject) => {
            St.Clipboard.get_default().get_content(type, mimeType, (clipboard, bytes) => {
                if (!bytes)
                    reject(new Error(`unreadable ${mimeType}`));
                else
                    resolve(bytes.get_data() || new Uint8Array());
            });
        });
    }

    // "text" only when the selection offers text: a selection of other forms, or none, has none.
    async _clipboardText(type) {
        const offered = St.Clipboard.get_default().get_mimetypes(type);
        const textType = textTypes.find(candidate => offered.includes(candidate));
        if (!textType)
            return {};
        const bytes = await this._clipboardForm(type, textType);
        return { text: text(new TextDecoder().decode(bytes)) };
    }

    async _clipboardContents(type) {
        const types = St.Clipboard.get_default().get_mimetypes(type);
        const data = [];
        let size = 0;
        for (const mimeType of types) {
            const form = GLib.base64_encode(await this._clipboardForm(type, mimeType));
            size += form.length;
            if (size > largestClipboard)
                throw new Error('too-large');
            data.push(form);
        }
        return { types: new GLib.Variant('as', types), data: new GLib.Variant('as', data) };
    }

    // The Shell offers one form for a selection it owns: the text where there is one (what every
    // app reads), the first form otherwise. No forms leave the selection without an owner.
    _setClipboard(type, types, data) {
        if (types.length !== data.length)
            throw new Error('malformed request: types and data differ');
        const clipboard = St.Clipboard.get_default();
        if (types.length === 0) {
            const source = Meta.SelectionSourceMemory.new('text/plain', new GLib.Bytes(new Uint8Array()));
            const selectionType = type === St.ClipboardType.CLIPBOARD
                ? Meta.SelectionType.SELECTION_CLIPBOARD : Meta.SelectionType.SELECTION_PRIMARY;
            this._selection.set_owner(selectionType, source);
            this._selection.unset_owner(selectionType, source);
            return {};
        }
        const textIndex = types.findIndex(candidate => textTypes.includes(candidate));
        const index = Math.max(0, textIndex);
        clipboard.set_content(type, types[index], new GLib.Bytes(data[index]));
        return {};
    }

    _inputSourceManager() {
        return Keyboard.getInputSourceManager();
    }

    // In the Shell's order; "current" is the place of the one in force, -1 when none is.
    _inputSources() {
        const manager = this._inputSourceManager();
        const sources = Object.values(manager.inputSources).sort((a, b) => a.index - b.index);
        const current = manager.currentSource;
        return {
            ids: new GLib.Variant('as', sources.map(source => source.id)),
            kinds: new GLib.Variant('as', sources.map(source => source.type)),
            current: new GLib.Variant('i', current ? sources.indexOf(current) : -1),
        };
    }

    _selectInputSource(index) {
        const sources = Object.values(this._inputSourceManager().inputSources).sort((a, b) => a.index - b.index);
        if (index < 0 || index >= sources.length)
            return { error: text('gone') };
        sources[index].activate(true);
        return {};
    }
}

