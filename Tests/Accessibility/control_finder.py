#!/usr/bin/python3
"""Where a control of the running application is, as a screen reader finds it: by its role and
name in the accessibility tree. A tool for tests that then use the control as a user does, with
the pointer at its centre.

Reads one request a line on its standard input, answers each with one line:

    <process id> TAB <role> TAB <name> TAB <states> TAB <seconds>
    -> "<x> <y>"          the control's centre on the screen
    -> "none <outline>"   no such control held still within the seconds; what showed (or that
                          the application's process is gone)

The role is AT-SPI's name of it ("push button", "check box", "menu item"); the states, separated by
commas, are those the control must also have ("focused"), or none. A control is answered once it
shows, is enabled, has every state asked for, and its place on the screen held still across looks:
one that slides or grows in, or whose page is still being laid out, is not there yet for a pointer.
The tree is read afresh at every look. Runs until its input ends.

    control_finder.py
"""

import os
import sys
import time

from accessible_tree import Atspi, application_of, frame_of, name_of, outline, showing, showing_nodes, states

# Looks a little apart that find the same place: the control holds still.
LOOK_INTERVAL = 0.05
STILL_LOOKS = 3


def state_named(word):
    return getattr(Atspi.StateType, word.strip().upper())


def role_named(words):
    """The role a caller names in words ("push button", "check box"), as the enumeration: libatspi
    2.56 writes the push button's name as "button", where earlier releases wrote "push button"."""
    return getattr(Atspi.Role, words.strip().upper().replace(" ", "_"))


def matches(node, role, name, wanted):
    try:
        if node.get_role() != role_named(role) or name_of(node) != name:
            return False
    except Exception:  # gone meanwhile
        return False
    state = states(node)
    return state is not None and all(state.contains(each) for each in (Atspi.StateType.ENABLED, *wanted))


def find(pid, role, name, wanted):
    application = application_of(pid)
    if application is None:
        return None, None
    for node in showing_nodes(application):
        if matches(node, role, name, wanted):
            return application, node
    return application, None


def centre_once_still(pid, role, name, wanted, seconds):
    deadline = time.monotonic() + seconds
    application = node = last = None
    still = 0
    while time.monotonic() < deadline:
        if not os.path.exists("/proc/%d" % pid):
            return "none the application is gone"
        # A walk of the whole tree takes a while: the control found is watched, until it leaves.
        if node is None or not (showing(node) and matches(node, role, name, wanted)):
            application, node = find(pid, role, name, wanted)
            last = None
        frame = frame_of(node) if node is not None else None
        if frame is not None and frame[2] > 0 and frame[3] > 0 and frame == last:
            still += 1
            if still + 1 >= STILL_LOOKS:
                x, y, width, height = frame
                return "%d %d" % (x + width // 2, y + height // 2)
        else:
            still = 0
        last = frame
        time.sleep(LOOK_INTERVAL)
    return "none " + " | ".join(line.strip() for line in outline(application))


def main():
    for request in sys.stdin:
        try:
            pid, role, name, wanted, seconds = request.rstrip("\n").split("\t")
            answer = centre_once_still(int(pid), role, name, [state_named(each) for each in wanted.split(",")
                                                              if each.strip()], float(seconds))
        except (ValueError, AttributeError) as fault:
            answer = "none the request does not read: %s" % fault
        print(answer, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
