// Kestrune's desktop bridge inside GNOME Shell 43: reports the focused window to Kestrune and
// carries out the window commands it asks for, over the contract of packaging/dbus/ (the same as
// the KWin script's, so commands come through Kestrune's long poll here too).

const { Gio, GLib, Meta, Shell } = imports.gi;

const service = 'dev.kestrune.Kestrune';
const path = '/dev/kestrune/Kestrune/DesktopBridge';
const bridge = 'dev.kestrune.Kestrune.DesktopBridge';

class DesktopBridge {
    enable() {
        this._cancellable = new Gio.Cancellable();
        this._focus = global.display.connect('notify::focus-window', () => this._report());
        // Kestrune may start after the shell: its name appearing starts the reports and the poll.
        this._watch = Gio.bus_watch_name(Gio.BusType.SESSION, service, Gio.BusNameWatcherFlags.NONE,
            () => { this._report(); this._poll(); }, () => {});
    }

    disable() {
        global.display.disconnect(this._focus);
        Gio.bus_unwatch_name(this._watch);
        this._cancellable.cancel();
    }

    _call(method, parameters, done) {
        Gio.DBus.session.call(service, path, bridge, method, parameters, null, Gio.DBusCallFlags.NONE, 30000,
            this._cancellable, (connection, result) => {
                let reply = null;
                try {
                    reply = connection.call_finish(result);
                } catch (error) {
                    // Kestrune went away or the extension is disabled: the name watch starts again.
                    return;
                }
                if (done)
                    done(reply);
            });
    }

    _report() {
        const window = global.display.focus_window;
        const description = {};
        if (window) {
            const app = Shell.WindowTracker.get_default().get_window_app(window);
            description.appId = new GLib.Variant('s', app ? app.get_id() : '');
            description.resourceClass = new GLib.Variant('s', window.get_wm_class() || '');
            description.resourceName = new GLib.Variant('s', window.get_wm_class_instance() || '');
            description.pid = new GLib.Variant('i', window.get_pid());
        }
        this._call('ActiveWindowChanged', new GLib.Variant('(a{sv})', [description]));
    }

    _poll() {
        this._call('NextRequest', null, reply => {
            const [request] = reply.deepUnpack();
            if (request.serial !== undefined) {
                const answer = this._carryOut(request);
                answer.serial = request.serial;
                this._call('Answer', new GLib.Variant('(a{sv})', [answer]));
            }
            this._poll();
        });
    }

    _windowById(id) {
        return global.display.list_all_windows().find(window => String(window.get_stable_sequence()) === id) || null;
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

    _carryOut(request) {
        const text = value => new GLib.Variant('s', value);
        const command = request.command.unpack();
        const focused = global.display.focus_window;
        switch (command) {
        case 'focused-window': {
            if (!focused)
                return { error: text('no-window') };
            const answer = this._frameOf(focused);
            answer.window = text(String(focused.get_stable_sequence()));
            answer.pid = new GLib.Variant('i', focused.get_pid());
            answer.fullScreen = new GLib.Variant('b', focused.is_fullscreen());
            answer.resizable = new GLib.Variant('b', focused.allows_resize());
            return answer;
        }
        case 'window-frame': {
            const window = this._windowById(request.window.unpack());
            return window ? this._frameOf(window) : { error: text('gone') };
        }
        case 'set-window-frame': {
            const window = this._windowById(request.window.unpack());
            if (!window)
                return { error: text('gone') };
            window.move_resize_frame(true, request.x.unpack(), request.y.unpack(), request.width.unpack(),
                request.height.unpack());
            return {};
        }
        case 'screens':
            return { screens: this._screens() };
        case 'hide-app':
        case 'quit-app': {
            const app = focused ? Shell.WindowTracker.get_default().get_window_app(focused) : null;
            if (!app)
                return { error: text('no-window') };
            for (const window of app.get_windows()) {
                if (command === 'hide-app')
                    window.minimize();
                else
                    window.delete(global.get_current_time());
            }
            return {};
        }
        default:
            return { error: text(`unknown command ${command}`) };
        }
    }
}

function init() {
    return new DesktopBridge();
}
