// The extension as GNOME Shell 43 and 44 load it: a script of the Shell's own importer, whose
// init() gives the object the Shell enables and disables.

const { Cogl, Gio, GLib, Meta, Shell, St } = imports.gi;
const Main = imports.ui.main;
const Keyboard = imports.ui.status.keyboard;
const PanelMenu = imports.ui.panelMenu;
const PopupMenu = imports.ui.popupMenu;

//@bridge

function init() {
    return new DesktopBridge(imports.misc.extensionUtils.getCurrentExtension().path);
}
