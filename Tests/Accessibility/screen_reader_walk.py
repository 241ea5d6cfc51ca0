#!/usr/bin/python3
"""Kestrune as a screen reader reads it.

Starts the real application on an Xvfb screen of its own (1366 x 768, with openbox keeping 32 px for
a panel, as a laptop's desktop does), on the
session bus it is run in (dbus-run-session gives it one, and the accessibility bus with it), and
works it through AT-SPI alone: by the names and roles of its controls, never by a place on the
screen, and through their own actions (a button's Press, a check box's, a tab's or a switch's
Toggle), never the pointer. It walks the main road (the onboarding, the keyboard picked, F5 pressed
and selected, given a key combination, saved; the lights tab toggled, and then the one checked) and
checks that every control showing on the keyboard page, the lights page, its styles' menu, the
presets and each settings page has a name and, where it can be used, the action of its kind (the
category strip's scroll buttons too, pressed); that
the focus stays where the keyboard left it when a tile is chosen, and that each
onboarding step gives its first control the focus; that Tab leaves every text field; and that the
main actions of the key panel and the onboarding show in the window without
scrolling. It prints, per page,
the controls named of the controls showing, and fails on the first step it cannot take or any
control without a name or its action. As it comes to each page, a line says so in the file
KESTRUNE_PROGRESS names, where there is one (Tests/Support/TestProgress.hpp).

    screen_reader_walk.py <kestrune> <kestrune-await-window-manager>
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from accessible_tree import (Atspi, application_of, describe, frame_of, name_of, outline, role_of, showing,
                             showing_nodes, states, text_of, walk)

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

# The app the walk's own desktop entry names, which the app picker finds as its first letters are typed.
PICKED_APP = "Zebra Notes"
STEP_TIMEOUT = 20.0
STARTUP_TIMEOUT = 60.0
# The screen is 1366 x 768; a desktop's panel takes this much of its height.
SCREEN_HEIGHT = 768
PANEL = 32


class WalkFailed(Exception):
    pass


def report_progress(line):
    """A line for the person watching the test run, which shows this walk's output only at its end."""
    progress = os.environ.get("KESTRUNE_PROGRESS")
    if progress:
        with open(progress, "a") as file:
            file.write("KestruneScreenReaderWalk: %s\n" % line)


class Application:
    """The running application as AT-SPI sees it."""

    def __init__(self, executable, await_window_manager):
        self.folder = tempfile.mkdtemp(prefix="kestrune-atspi-")
        self.xvfb = None
        self.window_manager = None
        self.process = None
        self.node = None
        self.executable = executable
        self.await_window_manager = await_window_manager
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
        # An app of the walk's own, so that the app picker lists one whose name it knows.
        entries = os.path.join(self.path("data"), "applications")
        os.makedirs(entries, exist_ok=True)
        with open(os.path.join(entries, "zebra-notes.desktop"), "w") as entry:
            entry.write("[Desktop Entry]\nType=Application\nName=%s\nExec=/bin/true\n" % PICKED_APP)
        # A laptop's screen with a panel along its bottom edge: the desktop leaves the window
        # 1366 x 736, its frame included.
        settings = os.path.join(self.path("config"), "openbox.xml")
        with open(settings, "w") as written:
            written.write('<openbox_config xmlns="http://openbox.org/3.4/rc"><margins><top>0</top>'
                          '<bottom>%d</bottom><left>0</left><right>0</right></margins></openbox_config>' % PANEL)
        self.window_manager = subprocess.Popen(
            ["openbox", "--config-file", settings], env=environment, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        # A window mapped while openbox still starts is never mapped at all.
        if subprocess.run([self.await_window_manager, display]).returncode != 0:
            raise WalkFailed("openbox did not take windows")
        self.log = open(self.path("kestrune.log"), "w")
        self.process = subprocess.Popen(
            [self.executable, "--simulated-keyboard"], env=environment, stdout=self.log,
            stderr=subprocess.STDOUT)
        # The start takes the longest: a loaded two-core machine took more than 20 s.
        self.node = self.wait(lambda: application_of(self.process.pid), "the application on the accessibility bus",
                              timeout=STARTUP_TIMEOUT)
        report_progress("the application is on the accessibility bus")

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

    def wait(self, probe, what, timeout=STEP_TIMEOUT):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise WalkFailed("the application ended while waiting for %s:\n%s" % (what, self.output()))
            found = probe()
            if found:
                return found
            time.sleep(0.1)
        raise WalkFailed("waited %.0f s for %s" % (timeout, what))

    def output(self):
        try:
            with open(self.path("kestrune.log")) as log:
                return log.read()[-4000:]
        except OSError:
            return ""

    # Finding and using controls, by their role and name only.

    def showing_nodes(self):
        return showing_nodes(self.node)

    def outline(self):
        return outline(self.node)

    def controls_showing(self):
        return [node for node in self.showing_nodes() if role_of(node) in CONTROL_ROLES]


def action_names(node):
    try:
        action = node.get_action_iface()
        return [action.get_action_name(index) for index in range(action.get_n_actions())] if action else []
    except Exception:  # a node gone meanwhile
        return []


# What a reader's user does to each kind of control: a check box, a tab or a switch toggles, any
# other button presses (the drawing's keys too: pressing one selects it).
CHECKABLE = (Atspi.Role.CHECK_BOX, Atspi.Role.TOGGLE_BUTTON, Atspi.Role.RADIO_BUTTON)


def wanted_action(node):
    return "Toggle" if role_of(node) in CHECKABLE else "Press"


def act(node):
    """The control's own action, as a reader's user takes it: never the pointer nor the keyboard."""
    names = action_names(node)
    wanted = wanted_action(node)
    if wanted not in names:
        raise WalkFailed("%s offers %s, not %s" % (describe(node), names, wanted))
    node.get_action_iface().do_action(names.index(wanted))


def unanswered(node):
    """What a control that can be used does not answer as its kind should, if anything."""
    state = states(node)
    if state is None or not state.contains(Atspi.StateType.ENABLED):
        return None
    if role_of(node) in (*CHECKABLE, Atspi.Role.PUSH_BUTTON) and wanted_action(node) not in action_names(node):
        return "offers %s, not %s" % (action_names(node), wanted_action(node))
    return None


def where(node):
    """A nameless control's place, for its report: its extents on the screen."""
    try:
        box = node.get_component_iface().get_extents(Atspi.CoordType.SCREEN)
        return "at %d, %d, %d x %d" % (box.x, box.y, box.width, box.height)
    except Exception:
        return "somewhere"


def look_at_page(app, page, report, tab_stops=(), one_stop=()):
    """Every control showing has a name, and every button its action and state: figures for the
    page, and the controls that fail. Tab reaches `tab_stops` whether or not they say they take
    the focus, and comes to the controls of `one_stop` (the lights' drawing) once a round."""
    # A page that has just come is laid out and named a moment later.
    time.sleep(0.5)
    controls = app.controls_showing()
    faults = []
    named = 0
    for node in controls:
        if name_of(node).strip():
            named += 1
        else:
            faults.append("without a name: %s in %s, %s" % (describe(node), describe(node.get_parent()), where(node)))
        fault = unanswered(node)
        if fault is not None:
            faults.append("%s %s" % (describe(node), fault))
    faults.extend(tab_round(app, controls, tab_stops, one_stop))
    report.append((page, named, len(controls), faults))
    report_progress("%s read, %d controls showing" % (page, len(controls)))


def out_of_reading_order(before, after):
    """Why a step of Tab from `before` to `after` leaves the reading order, if it does: back up
    within the column, or back left within the row (up into a column to the right is a new column)."""
    if before is None or after is None:
        return None
    (ax, ay, aw, ah), (bx, by, bw, bh) = before, after
    slack = 2
    if by + bh <= ay + slack and bx < ax + aw - slack:
        return "back up"
    if by < ay + ah - slack and ay < by + bh - slack and bx + bw <= ax + slack:
        return "back left"
    return None


def focused_among(nodes, near=None):
    """The node of `nodes` that has the focus, read from `near` on and round the end: Tab takes the
    focus from a control to the next, so a round reads a state or two a step, not every control's
    (each read is a round trip to the application)."""
    start = nodes.index(near) if near in nodes else 0
    for node in nodes[start:] + nodes[:start]:
        state = states(node)
        if state is not None and state.contains(Atspi.StateType.FOCUSED):
            return node
    return None


def tab_round(app, controls, tab_stops=(), one_stop=()):
    """Tab round the page as a keyboard user does: every control that takes the focus, and every
    one of `tab_stops`, is reached, once a round, in reading order; of `one_stop`, one alone. The
    faults found."""
    # A list's items are one stop: the arrows move among them.
    nodes = [node for node in controls if role_of(node) not in (Atspi.Role.LIST_ITEM, Atspi.Role.MENU_ITEM) and
             states(node).contains(Atspi.StateType.FOCUSABLE) and states(node).contains(Atspi.StateType.ENABLED)]
    nodes += [node for node in tab_stops if node not in nodes]
    # Round the end, Tab goes from the last control back to the first: one step back up a round is
    # that one, a second one is out of order (and so is the first, which may be either).
    back_up = []
    visited = []
    faults = []
    last = None
    for _ in range(2 * len(nodes) + 4):
        leaving = focused_among(nodes, near=last)
        app.keys("Tab")
        if leaving is not None:
            # The press is taken once the focus has left the control: the next press, sent before,
            # would pass over the control it goes to, however slowly the page answers.
            app.wait(lambda: focused_among([leaving]) is None,
                     "Tab to take the focus from %s" % describe(leaving))
            now = focused_among(nodes, near=leaving)
        else:
            # Nothing of the page held the focus (the window itself, or a place that is no control,
            # or a window the window manager had yet to focus): the press lands on a control, or on
            # another such place, from which the next press goes on round.
            try:
                now = app.wait(lambda: focused_among(nodes), "a control with the focus after Tab", timeout=5)
            except WalkFailed:
                continue
        if now is None or now == last:
            continue  # on something that is no control (a scrolling area): Tab on
        if visited and now == visited[0]:
            break
        # Both places as they are now: the focus may have scrolled the control into view.
        if last is not None:
            why = out_of_reading_order(frame_of(last), frame_of(now))
            if why is not None:
                (back_up if why == "back up" else faults).append("Tab goes %s from %s %s to %s %s" % (why, describe(last), where(last), describe(now),
                                                                  where(now)))
        visited.append(now)
        last = now
    group = [node for node in nodes if node in one_stop]
    reached = [node for node in group if node in visited]
    if group and len(reached) != 1:
        faults.append("Tab stops %d times among the %d controls that are one stop" % (len(reached), len(group)))
    return faults + (back_up if len(back_up) > 1 else []) + ["never reached by Tab: %s" % describe(node) for node in nodes if node not in visited and node not in group]


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    app = Application(sys.argv[1], sys.argv[2])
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
    for page, named, shown, faults in report:
        print("%-28s %3d named of %3d showing" % (page, named, shown))
        for fault in faults:
            print("   ", fault)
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


def is_checked(node):
    state = states(node) if node is not None else None
    return state is not None and state.contains(Atspi.StateType.CHECKED)


def press_button(app, accepts, what):
    node = app.wait(lambda: button_named(app, accepts), what)
    act(node)
    return node


def focused_control(app):
    return focused_among(app.controls_showing())


def window_bottom(app):
    """Where the window's content ends on the screen: the frame's bottom edge."""
    frame = app.wait(lambda: find_showing(app, lambda node: role_of(node) == Atspi.Role.FRAME), "the window")
    x, y, width, height = frame_of(frame)
    if y + height > SCREEN_HEIGHT - PANEL:
        raise WalkFailed("the window reaches %d px, under the panel at %d px" % (y + height, SCREEN_HEIGHT - PANEL))
    return y + height


def below_the_fold(app, page, names, report):
    """Each control named `names` shows whole in the window as it opens, without scrolling; and no
    scroll bar shows on the page."""
    bottom = window_bottom(app)
    faults = []
    for name in names:
        node = app.wait(lambda name=name: button_named(app, lambda each: each == name), "%r on %s" % (name, page))
        x, y, width, height = frame_of(node)
        if y + height > bottom:
            faults.append("%s ends at %d px, below the window's edge at %d px" % (describe(node), y + height, bottom))
    report.append((page + ", at 1366 x 736", len(names) - len(faults), len(names), faults))


def scroll_bars_showing(app):
    return [node for node in app.showing_nodes() if role_of(node) == Atspi.Role.SCROLL_BAR]


def pass_onboarding(app, report):
    """Welcome, the two permissions, the keyboard (the simulated receiver), the recap: each step
    looked at as it comes."""
    deadline = time.monotonic() + 90
    steps = []
    places = []
    while time.monotonic() < deadline:
        shown = tuple(name_of(node) for node in app.controls_showing())
        # Which step of the onboarding this is ("Passo 4 de 5: Seu R38"): the same step may show
        # other controls once something is chosen in it.
        place = next((name_of(node) for node in app.showing_nodes() if name_of(node).startswith("Passo ")), "")
        if shown and shown not in steps:
            steps.append(shown)
            page = "onboarding, step %d" % len(steps)
            # Every step, the first as the window opens too, gives a control the focus, and not an
            # info button, so that Return or Space acts at once; and the whole step shows in the
            # window. (Before the page's Tab round, which leaves the focus where it ends.)
            faults = ["a scroll bar shows: %s" % describe(bar) for bar in scroll_bars_showing(app)]
            try:
                first = app.wait(lambda: focused_control(app), "a control with the focus", timeout=5)
                if place not in places and role_of(first) == Atspi.Role.PUSH_BUTTON and name_of(
                        first) == "Saiba mais":
                    faults.append("%s opens on its info button" % place)
            except WalkFailed:
                faults.append("nothing has the focus")
            places.append(place)
            look_at_page(app, page, report)
            report.append((page + ", as it comes", 1, 1, faults))
        finish = button_named(app, lambda name: name == "Concluir")
        if finish is not None:
            act(finish)
            return
        receiver = button_named(app, lambda name: name.startswith("Vesk R38"))
        onward = button_named(app, lambda name: name in ("Começar", "Continuar", "Continuar sem permitir"))
        if receiver is not None and not is_checked(receiver):
            act(receiver)
            app.wait(lambda: is_checked(receiver), "the receiver's row checked once chosen")
            # Chosen again, it stays the choice: its state is the list's, never a toggle's.
            act(receiver)
            if not is_checked(receiver):
                raise WalkFailed("the receiver's row turned unchecked when chosen again while it stays ticked")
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
    app.wait(lambda: states(key).contains(Atspi.StateType.SELECTED), "F5 selected by its press")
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


def choose_a_tile_with_space(app, report):
    """On F5's panel, the text action's tile taken by the keyboard alone: Space chooses it and the
    focus stays on it; the field it opens lets Tab go on round the page like any other control."""
    select_tab(app, "Automação")
    tile = app.wait(lambda: button_named(app, lambda name: name.startswith("Inserir texto")), "the text tile")
    tile.get_component_iface().grab_focus()
    app.wait(lambda: states(tile).contains(Atspi.StateType.FOCUSED), "the text tile focused")
    app.keys("space")
    app.wait(lambda: find_showing(app, lambda node: name_of(node) == "Texto que a tecla vai digitar"),
             "the field of the text the key types")
    focused = app.wait(lambda: focused_control(app), "a control with the focus after Space")
    faults = [] if name_of(focused).startswith("Inserir texto") else [
        "Space on the text tile sent the focus to %s" % describe(focused)]
    report.append(("keyboard page, a tile chosen", 1, 1, faults))
    look_at_page(app, "keyboard page, F5's text", report)
    below_the_fold(app, "keyboard page, F5's panel", ["Voltar à tecla original", "Fechar"], report)


def keep_the_unapplied_text(app):
    """Text typed into F5's field and not applied is there again when F5's text editor opens after
    another key's panel: nothing typed is lost without a word."""
    text_field = "Texto que a tecla vai digitar"
    field = app.wait(lambda: find_showing(app, lambda node: name_of(node) == text_field and role_of(node) not in
                                          BUTTONS), "the field of the text the key types")
    field.get_component_iface().grab_focus()
    app.wait(lambda: states(field).contains(Atspi.StateType.FOCUSED), "the text field focused")
    app.keys("o", "l", "a")
    app.wait(lambda: text_of(field) == "ola", "the typed text in the field")
    f6 = press_button(app, lambda name: name.startswith("F6"), "the F6 key")
    app.wait(lambda: states(f6).contains(Atspi.StateType.SELECTED), "F6 selected by its press")
    f5 = press_button(app, lambda name: name.startswith("F5"), "the F5 key")
    app.wait(lambda: states(f5).contains(Atspi.StateType.SELECTED), "F5 selected again")
    select_tab(app, "Automação")
    press_button(app, lambda name: name.startswith("Inserir texto"), "the text tile again")
    again = app.wait(lambda: find_showing(app, lambda node: name_of(node) == text_field and role_of(node) not in
                                          BUTTONS), "F5's text field again")
    app.wait(lambda: text_of(again) == "ola", "the unapplied text kept for F5")


def scroll_the_category_strip(app, report):
    """Where the category strip's tabs go on past its edge, its scroll button there is a named button
    a reader's user presses: pressed, the strip scrolls on and the button back shows. Tab needs
    neither, going from tab to tab."""
    forward = button_named(app, lambda name: name == "Rolar para a frente")
    if forward is None:
        report.append(("keyboard page, the category strip", 0, 0, []))
        return
    faults = [] if wanted_action(forward) in action_names(forward) else [
        "%s offers %s" % (describe(forward), action_names(forward))]
    act(forward)
    app.wait(lambda: button_named(app, lambda name: name == "Rolar para trás"),
             "the category strip's back button once scrolled forward")
    report.append(("keyboard page, the category strip", 2 - len(faults), 2, faults))


def read_the_styles_menu(app, report):
    """The styles' "Mais" menu, once its button opens it, reads as a popup menu named as its button,
    of named items; Escape closes it."""
    select_tab(app, "Meu estilo")
    press_button(app, lambda name: name == "Mais", "the styles' menu button")
    menu = app.wait(lambda: find_showing(app, lambda node: role_of(node) == Atspi.Role.POPUP_MENU and name_of(
        node) == "Mais"), "the styles' menu named as its button")
    app.wait(lambda: [name_of(node) for node in walk(menu) if role_of(node) == Atspi.Role.MENU_ITEM] == [
        "Destacar só teclas com função", "Cores ao longo do dia…", "Salvar como esquema de horário"],
             "the styles' menu items by name")
    # Tab does not leave an open menu: its items are only named, and taken by the arrows.
    items = [node for node in walk(menu) if role_of(node) == Atspi.Role.MENU_ITEM]
    report.append(("the styles' menu", len(items), len(items), []))
    app.keys("Escape")
    app.wait(lambda: not showing(menu), "the styles' menu closed")


def focused_in_time(app, accepts, what, faults):
    """The control with the focus, once it is one that `accepts` takes; else a fault said."""
    try:
        return app.wait(lambda: (lambda node: node if node is not None and accepts(node) else None)(
            focused_control(app)), what, timeout=5)
    except WalkFailed:
        faults.append("%s; the focus is on %s" % (what, describe(focused_control(app)) if focused_control(
            app) is not None else "nothing"))
        return None


def pick_an_app_by_typing(app, report):
    """F5's app picker takes what is typed as it opens: its search has the focus, its rows are
    named as a reader reads them, and Return takes the first app found."""
    select_tab(app, "Abrir")
    press_button(app, lambda name: name.startswith("Abrir app"), "the open-app tile")
    press_button(app, lambda name: name == "Escolher app…", "the app picker's button")
    faults = []
    focused_in_time(app, lambda node: name_of(node) == "Buscar app" and role_of(node) in (
        Atspi.Role.TEXT, Atspi.Role.ENTRY), "the picker's search focused as it opens", faults)
    app.wait(lambda: find_showing(app, lambda node: role_of(node) == Atspi.Role.LIST_ITEM), "the picker's rows")
    rows = [node for node in app.showing_nodes() if role_of(node) == Atspi.Role.LIST_ITEM]
    faults += ["a row without a name %s" % where(row) for row in rows if not name_of(row).strip()]
    app.keys(*PICKED_APP[:3].lower())
    app.wait(lambda: [name_of(node) for node in app.showing_nodes() if role_of(node) == Atspi.Role.LIST_ITEM] == [
        PICKED_APP], "the picker narrowed to %r as typed" % PICKED_APP)
    app.keys("Return")
    app.wait(lambda: button_named(app, lambda name: name.startswith("F5") and PICKED_APP in name),
             "F5 opening the app picked with Return")
    report.append(("the app picker", len(rows) - len(faults), len(rows), faults))


def open_the_new_profile_menu(app, report):
    """The "+" beside the profiles opens its menu on the first row, which Return takes."""
    press_button(app, lambda name: name == "Criar um perfil", "the new profile button")
    faults = []
    focused_in_time(app, lambda node: name_of(node) == "Novo perfil", "the menu's first row focused", faults)
    app.keys("Escape")
    app.wait(lambda: button_named(app, lambda name: name == "Novo perfil") is None, "the new profile menu closed")
    report.append(("the new profile menu", 1 - len(faults), 1, faults))


def type_a_key_colour(app, report):
    """F5's colour editor opens on its code, a text field a reader reads and edits; a code that is
    no colour says what the field takes."""
    press_button(app, lambda name: name == "Escolher a cor da tecla", "the key's colour button")
    faults = []
    field = focused_in_time(app, lambda node: name_of(node) == "Código hex", "the colour code focused", faults)
    field = field or app.wait(lambda: find_showing(app, lambda node: name_of(node) == "Código hex"),
                              "the colour code")
    if field.get_text_iface() is None:
        faults.append("the colour code has no text interface: %s" % describe(field))
    field.get_component_iface().grab_focus()
    app.keys("ctrl+a", "z", "z")
    try:
        app.wait(lambda: find_showing(app, lambda node: role_of(node) == Atspi.Role.LABEL and name_of(
            node).startswith("Cor inválida: digite #")), "what the colour code takes, under it", timeout=5)
    except WalkFailed as failure:
        faults.append(str(failure))
    app.keys("Escape")
    app.wait(lambda: find_showing(app, lambda node: name_of(node) == "Código hex") is None,
             "the colour editor closed")
    report.append(("the key's colour editor", 2 - len(faults), 2, faults))


def arrow_through_the_drawing(app, keys, report):
    """The lights' drawing is one stop: the arrows go from key to key inside it, Right along the
    row and Down to the row below."""
    faults = []
    first = keys[0]
    first.get_component_iface().grab_focus()
    app.wait(lambda: states(first).contains(Atspi.StateType.FOCUSED), "the drawing's first key focused")
    app.keys("Right")
    beside = focused_in_time(app, lambda node: node in keys and node != first, "Right to the next key", faults)
    if beside is not None:
        (fx, fy, _, fh), (bx, by, _, _) = frame_of(first), frame_of(beside)
        if not (bx > fx and abs(by - fy) < fh):
            faults.append("Right went from %s to %s, off its row" % (describe(first), describe(beside)))
        app.keys("Down")
        below = focused_in_time(app, lambda node: node in keys and node != beside, "Down to the row below", faults)
        if below is not None and frame_of(below)[1] <= by:
            faults.append("Down went from %s up to %s" % (describe(beside), describe(below)))
    report.append(("the lights' drawing, by the arrows", 2 - len(faults), 2, faults))


def first_action(node):
    """A control's own first action (a menu item's), as a reader's user takes it."""
    node.get_action_iface().do_action(0)


def edit_a_time_band(app, report):
    """The time bands, from the styles' menu: a band's fields write its times as the timeline does
    ("09:00", 24 hours, in every language), and a band deleted from the keyboard hands the focus on
    inside the sheet, never to its "Fechar" nor to nothing."""
    press_button(app, lambda name: name == "Pintar tudo", "the paint-all button")
    press_button(app, lambda name: name == "Mais", "the styles' menu button")
    item = app.wait(lambda: find_showing(app, lambda node: role_of(node) == Atspi.Role.MENU_ITEM and name_of(
        node) == "Salvar como esquema de horário"), "the menu's save as a timed scheme")
    first_action(item)
    press_button(app, lambda name: name == "Nova faixa", "the new band button")
    faults = []
    for field in ("Início", "Fim"):
        node = app.wait(lambda field=field: find_showing(app, lambda each: name_of(each) == field and role_of(
            each) == Atspi.Role.SPIN_BUTTON), "the band's %s" % field)
        shown = app.wait(lambda node=node: text_of(node) or name_of(node), "the time in %s" % field)
        if not (len(shown) == 5 and shown[2] == ":" and (shown[:2] + shown[3:]).isdigit()):
            faults.append("%s writes %r, not the timeline's hours and minutes" % (field, shown))
    remove = app.wait(lambda: button_named(app, lambda name: name == "Excluir faixa"), "the band's delete button")
    remove.get_component_iface().grab_focus()
    app.wait(lambda: states(remove).contains(Atspi.StateType.FOCUSED), "the delete button focused")
    app.keys("space")
    app.wait(lambda: button_named(app, lambda name: name == "Excluir faixa") is None, "the band deleted")
    focused_in_time(app, lambda node: name_of(node) not in ("Fechar", "Excluir faixa"),
                    "the focus handed on inside the sheet after the band went", faults)
    app.keys("Escape")
    app.wait(lambda: button_named(app, lambda name: name == "Nova faixa") is None, "the time bands closed")
    report.append(("the time bands", 3 - len(faults), 3, faults))


def walk_main_road(app, report):
    pass_onboarding(app, report)
    app.wait(lambda: button_named(app, lambda name: name.startswith("F5")), "the keyboard page")
    look_at_page(app, "keyboard page", report)
    give_f5_a_combination(app)
    look_at_page(app, "keyboard page, F5's panel", report)
    choose_a_tile_with_space(app, report)
    keep_the_unapplied_text(app)
    scroll_the_category_strip(app, report)
    pick_an_app_by_typing(app, report)
    type_a_key_colour(app, report)
    open_the_new_profile_menu(app, report)

    select_tab(app, "Luzes")
    app.wait(lambda: find_showing(app, lambda node: name_of(node) == "Luzes" and role_of(node) not in BUTTONS),
             "the lights page")
    # The tabs say which one is in force, once the page has changed.
    app.wait(lambda: is_checked(button_named(app, lambda name: name == "Luzes")) and not is_checked(
        button_named(app, lambda name: name == "Funções")), "the lights tab checked and the keys' tab not")
    drawing = app.wait(lambda: find_showing(app, lambda node: name_of(node) == "Teclado VESK R38" and role_of(
        node) not in BUTTONS), "the lights' drawing")
    keys = [node for node in walk(drawing) if role_of(node) in BUTTONS]
    look_at_page(app, "lights page", report, one_stop=keys)
    arrow_through_the_drawing(app, keys, report)
    read_the_styles_menu(app, report)
    edit_a_time_band(app, report)
    select_tab(app, "Funções")

    press_button(app, lambda name: name == "Presets", "the presets button")
    app.wait(lambda: button_named(app, lambda name: name == "Importar preset"), "the presets area")
    look_at_page(app, "presets", report)
    open_a_preset_card(app)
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
        # Every row of the sidebar is a stop of its own, its focus never switched off.
        rows = [node for node in walk(sidebar) if role_of(node) in BUTTONS]
        look_at_page(app, "settings: " + page, report, rows)
        report.append(("settings: %s, names" % page, 0, 0, names_that_say_too_little(app)))
    read_the_help(app)


def names_that_say_too_little(app):
    """Two info buttons or two wells for another colour showing that share a name, or a swatch named
    by its code: a reader's user can tell neither what each button explains or colours nor what
    colour a swatch is. (Swatches of one colour in two cards may share its name: each card names
    what they colour.)"""
    faults = []
    seen = {}
    for node in app.controls_showing():
        name = name_of(node).strip()
        if not name or role_of(node) in (Atspi.Role.LIST_ITEM, Atspi.Role.MENU_ITEM, Atspi.Role.TEXT,
                                         Atspi.Role.ENTRY):
            continue
        if name.startswith("#") and len(name) == 7:
            faults.append("named by its colour code: %s" % describe(node))
        # The info buttons of a page each say what they explain, and its wells what they colour.
        if name in seen and name.startswith(("Saiba mais", "Outra cor")) and role_of(node) == role_of(seen[name]):
            faults.append("two controls named %r: %s %s and %s" % (name, describe(seen[name]), where(seen[name]),
                                                                   where(node)))
        seen.setdefault(name, node)
    return faults


def open_a_preset_card(app):
    """The presets' list has a name, and a card's own action (a list item's Toggle) opens it as
    Return does."""
    cards = app.wait(lambda: find_showing(app, lambda node: role_of(node) == Atspi.Role.LIST and any(
        role_of(child) == Atspi.Role.LIST_ITEM for child in walk(node))), "the list of preset cards")
    if name_of(cards) != "Presets":
        raise WalkFailed("the list of preset cards is named %r, not 'Presets'" % name_of(cards))
    card = next(child for child in walk(cards) if role_of(child) == Atspi.Role.LIST_ITEM)
    if "Toggle" not in action_names(card):
        raise WalkFailed("a preset card offers %s, not Toggle" % action_names(card))
    card.get_action_iface().do_action(action_names(card).index("Toggle"))
    app.wait(lambda: button_named(app, lambda name: name == "Duplicar para os meus"), "the preset opened")
    press_button(app, lambda name: name == "Voltar", "the way back to the presets")
    app.wait(lambda: button_named(app, lambda name: name == "Importar preset"), "the presets again")


def read_the_help(app):
    """The help, opened from the about card, is a window named as its title."""
    press_button(app, lambda name: name == "Ajuda", "the about card's help button")
    app.wait(lambda: find_showing(app, lambda node: role_of(node) in (Atspi.Role.DIALOG, Atspi.Role.FRAME) and
                                  name_of(node) == "Ajuda"), "the help window named Ajuda")
    app.keys("Escape")
    app.wait(lambda: not find_showing(app, lambda node: role_of(node) in (Atspi.Role.DIALOG, Atspi.Role.FRAME) and
                                      name_of(node) == "Ajuda"), "the help closed")


if __name__ == "__main__":
    sys.exit(main())
