#!/usr/bin/python3
"""Kestrune as a screen reader reads it.

Starts the real application on an Xvfb screen of its own (1366 x 768, with openbox), on the
session bus it is run in (dbus-run-session gives it one, and the accessibility bus with it), and
works it through AT-SPI alone: by the names and roles of its controls, never by a place on the
screen. It walks the main road (the onboarding, the keyboard picked, F5 given a key combination,
saved) and checks that every control showing on the keyboard page, the lights page, the presets
and each settings page has a name. It prints, per page, the controls named of the controls
showing, and fails on the first step it cannot take or any control without a name.

    screen_reader_walk.py <kestrune>
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# The roles of what a user acts on; panels, labels and fillers only hold or say.
CONTROL_ROLES = {
    Atspi.Role.PUSH_BUTTON,
    Atspi.Role.TOGGLE_BUTTON,
    Atspi.Role.CHECK_BOX,
    Atspi.Role.RADIO_BUTTON,
    Atspi.Role.COMBO_BOX,
    Atspi.Role.PAGE_TAB,
    Atspi.Role.SLIDER,
    Atspi.Role.SPIN_BUTTON,
    Atspi.Role.ENTRY,
    Atspi.Role.TEXT,
    Atspi.Role.LIST_ITEM,
    Atspi.Role.MENU_ITEM,
    Atspi.Role.LINK,
    Atspi.Role.DIAL,
}

STEP_TIMEOUT = 20.0
# The display the application runs on, once it does.
DISPLAY = [None]


class WalkFailed(Exception):
    pass


def states(node):
    try:
        return node.get_state_set()
    except Exception:  # a node gone meanwhile
        return None


def showing(node):
    state = states(node)
    return state is not None and state.contains(Atspi.StateType.SHOWING) and state.contains(
        Atspi.StateType.VISIBLE)


def children(node):
    try:
        count = node.get_child_count()
    except Exception:
        return []
    found = []
    for index in range(count):
        try:
            child = node.get_child_at_index(index)
        except Exception:
            child = None
        if child is not None:
            found.append(child)
    return found


def walk(node, depth=0):
    """Every node under `node` that shows, depth first, in reading order."""
    if depth > 60:
        return
    for child in children(node):
        if showing(child):
            yield child
            yield from walk(child, depth + 1)


def name_of(node):
    try:
        return node.get_name() or ""
    except Exception:
        return ""


def role_of(node):
    try:
        return node.get_role()
    except Exception:
        return None


def describe(node):
    try:
        return "%s %r" % (node.get_role_name(), name_of(node))
    except Exception:
        return "(gone)"


class Application:
    """The running application as AT-SPI sees it."""

    def __init__(self, executable):
        self.folder = tempfile.mkdtemp(prefix="kestrune-atspi-")
        self.xvfb = None
        self.window_manager = None
        self.process = None
        self.node = None
        self.executable = executable
        self.display = None

    def start(self):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1366x768x24", "-nolisten", "tcp"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as announced:
            display = ":" + announced.readline().strip()
        self.display = display
        DISPLAY[0] = display
        environment = {
            "PATH": "/usr/bin:/bin",
            "HOME": self.path("home"),
            "XDG_CONFIG_HOME": self.path("config"),
            "XDG_DATA_HOME": self.path("data"),
            "XDG_CACHE_HOME": self.path("cache"),
            "XDG_STATE_HOME": self.path("state"),
            "XDG_RUNTIME_DIR": self.path("runtime"),
            "DISPLAY": display,
            "QT_QPA_PLATFORM": "xcb",
            "XDG_SESSION_TYPE": "x11",
            "KESTRUNE_LANGUAGE": "pt",
            "DBUS_SESSION_BUS_ADDRESS": os.environ["DBUS_SESSION_BUS_ADDRESS"],
            # Qt's bridge speaks to the accessibility bus whether or not a reader asked it to.
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
        }
        os.makedirs(self.path("runtime"), mode=0o700)
        self.window_manager = subprocess.Popen(
            ["openbox"], env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.log = open(self.path("kestrune.log"), "w")
        self.process = subprocess.Popen(
            [self.executable, "--simulated-keyboard"], env=environment, stdout=self.log,
            stderr=subprocess.STDOUT)
        self.node = self.wait(self.find_application, "the application on the accessibility bus")

    def path(self, name):
        folder = os.path.join(self.folder, name)
        if name != "kestrune.log" and name != "runtime":
            os.makedirs(folder, exist_ok=True)
        return folder

    def saved_text_holds(self, text):
        """Whether a file the application saved in its sandbox holds `text`."""
        for folder, _, files in os.walk(self.folder):
            for name in files:
                if name == "kestrune.log":
                    continue
                try:
                    with open(os.path.join(folder, name), errors="replace") as saved:
                        if text in saved.read():
                            return True
                except OSError:
                    continue
        return False

    def keys(self, *combinations):
        subprocess.run(["xdotool", "key", "--delay", "60", *combinations], env={"DISPLAY": self.display},
                       check=True)

    def stop(self):
        for child in (self.process, self.window_manager, self.xvfb):
            if child is not None and child.poll() is None:
                child.terminate()
                try:
                    child.wait(5)
                except subprocess.TimeoutExpired:
                    child.kill()
                    child.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    def find_application(self):
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            try:
                if app.get_process_id() == self.process.pid:
                    return app
            except Exception:
                continue
        return None

    def wait(self, probe, what, timeout=STEP_TIMEOUT):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise WalkFailed("the application ended while waiting for %s:\n%s" % (what, self.output()))
            found = probe()
            if found:
                return found
            time.sleep(0.1)
        raise WalkFailed("no %s after %.0f s" % (what, timeout))

    def output(self):
        try:
            with open(self.path("kestrune.log")) as log:
                return log.read()[-4000:]
        except OSError:
            return ""

    # Finding and using controls, by their role and name only.

    def showing_nodes(self):
        for window in children(self.node):
            if showing(window):
                yield window
                yield from walk(window)

    def outline(self):
        """What shows, one node a line, indented by depth: for a failure's report."""
        lines = []

        def visit(node, depth):
            for child in children(node):
                if showing(child) and depth < 40:
                    lines.append("  " * depth + describe(child))
                    visit(child, depth + 1)
        if self.node is not None:
            visit(self.node, 0)
        return lines

    def controls_showing(self):
        return [node for node in self.showing_nodes() if role_of(node) in CONTROL_ROLES]


def act(node):
    """The node's first action (Press, Toggle, SetFocus last), as a reader's user does it."""
    action = node.get_action_iface()
    if action is None:
        raise WalkFailed("%s has no action" % describe(node))
    names = [action.get_action_name(index) for index in range(action.get_n_actions())]
    checkable = role_of(node) in (Atspi.Role.CHECK_BOX, Atspi.Role.TOGGLE_BUTTON, Atspi.Role.RADIO_BUTTON)
    for wanted in () if checkable else ("Press", "press", "click"):
        if wanted in names:
            action.do_action(names.index(wanted))
            return
    # A control that offers only its focus (or a toggle that sends no click) is used as a reader's
    # user uses it: the focus on it, then Space.
    if "SetFocus" not in names and "Toggle" not in names and "Press" not in names:
        raise WalkFailed("%s offers only %s" % (describe(node), names))
    node.get_component_iface().grab_focus()
    time.sleep(0.1)
    subprocess.run(["xdotool", "key", "space"], env={"DISPLAY": DISPLAY[0]}, check=True)


def where(node):
    """A nameless control's place, for its report: its extents on the screen."""
    try:
        box = node.get_component_iface().get_extents(Atspi.CoordType.SCREEN)
        return "at %d, %d, %d x %d" % (box.x, box.y, box.width, box.height)
    except Exception:
        return "somewhere"


def count_names(app, page, report):
    """Every control showing has a name: figures for the page, and the nameless ones."""
    # A page that has just come is laid out and named a moment later.
    time.sleep(0.5)
    controls = app.controls_showing()
    nameless = [describe(node) + " in " + describe(node.get_parent()) + ", " + where(node)
                for node in controls if not name_of(node).strip()]
    report.append((page, len(controls) - len(nameless), len(controls), nameless))


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    app = Application(sys.argv[1])
    report = []
    try:
        app.start()
        walk_main_road(app, report)
    except WalkFailed as failure:
        print("FAILED:", failure, file=sys.stderr)
        print("What shows:", file=sys.stderr)
        for line in app.outline():
            print("   ", line, file=sys.stderr)
        return 1
    finally:
        app.stop()
    failed = False
    for page, named, shown, nameless in report:
        print("%-28s %3d named of %3d showing" % (page, named, shown))
        for node in nameless:
            print("    without a name:", node)
            failed = True
    return 1 if failed else 0


BUTTONS = (Atspi.Role.PUSH_BUTTON, Atspi.Role.TOGGLE_BUTTON, Atspi.Role.CHECK_BOX, Atspi.Role.RADIO_BUTTON)


def find_showing(app, accepts):
    for node in app.showing_nodes():
        if accepts(node):
            return node
    return None


def button_named(app, accepts):
    """The first button showing whose name `accepts` takes."""
    return find_showing(app, lambda node: role_of(node) in BUTTONS and accepts(name_of(node)))


def press_button(app, accepts, what):
    node = app.wait(lambda: button_named(app, accepts), what)
    act(node)
    return node


def pass_onboarding(app):
    """Welcome, the two permissions, the keyboard (the simulated receiver), the recap."""
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        finish = button_named(app, lambda name: name == "Concluir")
        if finish is not None:
            act(finish)
            return
        receiver = button_named(app, lambda name: name.startswith("Vesk R38"))
        onward = button_named(app, lambda name: name in ("Começar", "Continuar", "Continuar sem permitir"))
        if receiver is not None and not states(receiver).contains(Atspi.StateType.CHECKED):
            act(receiver)
        elif onward is not None:
            act(onward)
        time.sleep(0.5)
    raise WalkFailed("the onboarding never came to its end")


def select_tab(app, name):
    """A segment or tab, pressed like a button or selected in its tab list."""
    node = app.wait(lambda: find_showing(app, lambda each: name_of(each) == name and role_of(each) in (
        *BUTTONS, Atspi.Role.PAGE_TAB, Atspi.Role.LIST_ITEM, Atspi.Role.RADIO_BUTTON)), "the tab %r" % name)
    act(node)


def give_f5_a_combination(app):
    """F5 chosen on the drawing, the combination recorded: it is applied, and saved, at once."""
    key = press_button(app, lambda name: name.startswith("F5"), "the F5 key")
    before = name_of(key)
    select_tab(app, "Atalho")
    press_button(app, lambda name: name.startswith("Atalho de teclado"), "the key combination action")
    recorder = press_button(app, lambda name: name == "Nenhum atalho gravado", "the combination's recorder")
    app.wait(lambda: name_of(recorder) == "Gravando atalho", "the recorder recording")
    # The combination as the user presses it, through the X server's test input.
    app.keys("ctrl+shift+k")
    app.wait(lambda: name_of(recorder).startswith("Atalho "), "the combination recorded")
    app.wait(lambda: button_named(app, lambda name: name.startswith("F5") and name != before),
             "F5 named with its new combination")
    app.wait(lambda: app.saved_text_holds("shortcut"), "the combination saved")


def walk_main_road(app, report):
    pass_onboarding(app)
    app.wait(lambda: button_named(app, lambda name: name.startswith("F5")), "the keyboard page")
    count_names(app, "keyboard page", report)
    give_f5_a_combination(app)
    count_names(app, "keyboard page, F5's panel", report)

    select_tab(app, "Luzes")
    app.wait(lambda: find_showing(app, lambda node: name_of(node) == "Luzes" and role_of(node) not in BUTTONS),
             "the lights page")
    count_names(app, "lights page", report)
    select_tab(app, "Funções")

    press_button(app, lambda name: name == "Presets", "the presets button")
    app.wait(lambda: button_named(app, lambda name: name == "Importar preset"), "the presets area")
    count_names(app, "presets", report)
    press_button(app, lambda name: name == "Voltar ao teclado", "the way back to the keyboard")

    press_button(app, lambda name: name == "Ajustes", "the settings button")
    # The sidebar's rows: the header's own "Teclado" leads back to the keyboard.
    sidebar = app.wait(lambda: find_showing(app, lambda node: name_of(node) == "Ajustes" and role_of(
        node) not in BUTTONS), "the settings' sidebar")
    for page in ("Teclado", "Aparência", "Geral"):
        row = app.wait(lambda page=page: next((node for node in walk(sidebar) if role_of(node) in BUTTONS and
                                               name_of(node).startswith(page)), None),
                       "the settings page %r" % page)
        act(row)
        count_names(app, "settings: " + page, report)


if __name__ == "__main__":
    sys.exit(main())
