"""Kestrune's window as a screen reader reads it through AT-SPI: the nodes that show, their names,
roles, states and places. The screen reader's walk and the soak's user at the desktop both read the
tree so."""

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402,F401  (the readers' own name for it)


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


def showing_nodes(application):
    """Every node of the application's windows that shows, window by window."""
    for window in children(application):
        if showing(window):
            yield window
            yield from walk(window)


def name_of(node):
    try:
        return node.get_name() or ""
    except Exception:
        return ""


def text_of(node):
    """The whole text of a node that has the text interface. Called through the interface itself:
    a node is an Atspi.Accessible, whose own deprecated get_text() (the interface, without offsets)
    a newer libatspi lets shadow the interface's method of the same name."""
    try:
        return Atspi.Text.get_text(node, 0, -1)
    except Exception:
        return None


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


def frame_of(node):
    """The node's place on the screen as (x, y, width, height); none once it is gone."""
    try:
        box = node.get_component_iface().get_extents(Atspi.CoordType.SCREEN)
        return (box.x, box.y, box.width, box.height)
    except Exception:
        return None


def application_of(pid):
    """The application of that process on the accessibility bus, read afresh at every look (no
    cache of the client's), or none while it has not come."""
    for application in children(Atspi.get_desktop(0)):
        try:
            if application.get_process_id() == pid:
                application.set_cache_mask(Atspi.Cache.NONE)
                return application
        except Exception:
            continue
    return None


def outline(application):
    """What shows, one node a line, indented by depth: for a failure's report."""
    lines = []

    def visit(node, depth):
        for child in children(node):
            if showing(child) and depth < 40:
                lines.append("  " * depth + describe(child))
                visit(child, depth + 1)
    if application is not None:
        visit(application, 0)
    return lines
