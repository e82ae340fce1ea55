#!/usr/bin/python3
"""The running window as a screen reader meets it, through the desktop's accessibility bus
(AT-SPI): every control that shows has a name, the panels are named groups, Tab reaches a
drive's Copy button, a copy starts and ends without a mouse, the context-menu key and the
project choice work from the keyboard, and the drive's state change reaches the bus as a
change of the panel's name and as a notification that screen readers speak.

Started by run.sh inside its own X display, window manager and session bus, with the
program already running on the demo project and one stick plugged in. Arguments: the
stick's mount folder, the language the program speaks and the program's process id."""
import os
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tools", "desktop"))
from atspi_window import (GROUPS, activate, focused, key, plug_stick, pump, showing,  # noqa: E402
                          tab_to, top_window, unplug_stick, wait_for, walk)
import atspi_window  # noqa: E402

STICK = sys.argv[1].rstrip("/") + "/"
PID = int(sys.argv[3])
# What the operator reads in each language the program comes with.
WORDS = {
    "English": {"drive": "Drive ", "project": "Project ", "attach": "Attach All",
                "copy": "Copy", "complete": "Complete", "none": "No Project"},
    "Deutsch": {"drive": "Laufwerk ", "project": "Projekt ", "attach": "Alle verbinden",
                "copy": "Kopieren", "complete": "Fertig", "none": "Kein Projekt"},
}[sys.argv[2]]
failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


def application():
    return atspi_window.application(PID)


def main_window(app):
    return top_window(app)


def drive_panel(window):
    for node in walk(window):
        if node.name.startswith(WORDS["drive"] + STICK) and node.getRoleName() in GROUPS:
            return node
    return None


app = wait_for(application)
check(app is not None, "the program is on the accessibility bus")
if app is None:
    sys.exit(1)
window = wait_for(lambda: main_window(application()))
panel = wait_for(lambda: drive_panel(window))
check(panel is not None, "the stick's panel is named after its drive and state")
if panel is None:
    sys.exit(1)
check(panel.getRoleName() in GROUPS, "a drive panel is a group (" + panel.getRoleName() + ")")
project = [n for n in walk(window) if n.name.startswith(WORDS["project"] + "Demo Project")]
check(bool(project) and project[0].getRoleName() in GROUPS, "the project panel is a named group")

named_roles = {"push button", "toggle button", "check box", "combo box", "menu item",
               "radio button", "page tab", "text", "spin button"}
unnamed = [n.getRoleName() for n in walk(window)
           if showing(n) and n.getRoleName() in named_roles and not n.name.strip()]
check(not unnamed, "every control that shows has a name " + str(unnamed))
undescribed = [n.name for n in walk(window)
               if showing(n) and n.getRoleName() in named_roles and not n.description.strip()]
check(not undescribed, "every control that shows has a description " + str(undescribed))

# The operator attaches the project from the keyboard: Tab to the project's Attach All.
activate(PID)
reached = tab_to(app, WORDS["attach"], 60)
check(reached is not None, "Tab reaches the project's Attach All")
if reached is not None:
    key("space")
    wait_for(lambda: WORDS["none"] not in drive_panel(window).name, 20)

changes = []
listener = lambda event: changes.append(event.source.name if event.source else "")
pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-name")
notices = []


def notice_listener(event):
    try:
        if event.detail1 and event.source.getRoleName() == "notification":
            notices.append(event.source.name)
    except Exception:  # the object went before its event was read
        pass


pyatspi.Registry.registerEventListener(notice_listener, "object:state-changed:showing")

copy = tab_to(app, WORDS["copy"])
check(copy is not None, "Tab reaches the drive's Copy button")
if copy is not None:
    key("space")
    done = wait_for(lambda: drive_panel(window).name.endswith(WORDS["complete"]), 60)
    check(bool(done), "the copy ends Complete, started from the keyboard: " +
          drive_panel(window).name)
    pump()
    check(any(name.startswith(WORDS["drive"] + STICK) for name in changes),
          "the panel's new name reached the bus as an event")
    # News that comes together is one notice, its lines joined by "; ".
    told = lambda: any(line.startswith(WORDS["drive"] + STICK) and
                       line.endswith(WORDS["complete"])
                       for notice in notices for line in notice.split("; "))
    check(bool(wait_for(told, 5)), "a notification that screen readers speak tells " +
          str(notices))
pyatspi.Registry.deregisterEventListener(notice_listener, "object:state-changed:showing")
pyatspi.Registry.deregisterEventListener(listener, "object:property-change:accessible-name")


# The context-menu key offers the panel's actions where the focus is: Down reaches the
# first of them. (Qt leaves open menus out of the application's windows on the bus; a
# screen reader follows them by their focus events, as this does.)
focus_events = []


def focus_listener(event):
    try:
        focus_events.append((event.source.getRoleName(), event.source.name.replace("&", "")))
    except Exception:  # the object went before its event was read
        pass


pyatspi.Registry.registerEventListener(focus_listener, "object:state-changed:focused")
key("Menu")
key("Down")
wait_for(lambda: any(e and e[0] == "menu item" for e in focus_events), 5)
check(("menu item", WORDS["copy"]) in focus_events,
      "the context-menu key offers the drive's actions " + str(focus_events))
key("Escape")
pyatspi.Registry.deregisterEventListener(focus_listener, "object:state-changed:focused")

# The drive's project choice opens from the keyboard.
choice = None
for _ in range(60):
    key("Tab")
    now = focused(app)
    if now is not None and now.getRoleName() == "combo box":
        choice = now
        break
check(choice is not None, "Tab reaches the drive's project choice")
if choice is not None:
    key("alt+Down")
    listed = wait_for(lambda: [n.name for n in walk(choice) if n.getRoleName() in
                               ("list item", "menu item") and showing(n)], 5)
    check("Demo Project" in (listed or []), "Alt+Down opens the project choice " + str(listed))
    key("Escape")


# Fast Copy from the keyboard: its key, then the operator's consent with Return; a stick
# plugged in afterwards is copied without a further key.
key("F9")
dialog = wait_for(lambda: [n for n in walk(application()) if n.getRoleName() == "dialog"
                           and showing(n)], 10)
check(bool(dialog), "Fast Copy asks for consent in a dialog")
# Return answers once the dialog has the keyboard; the window manager may leave it with
# the main window for a moment.
if dialog and not wait_for(lambda: dialog[0].getState().contains(pyatspi.STATE_ACTIVE), 5):
    subprocess.run(["xdotool", "search", "--name", dialog[0].name, "windowactivate", "--sync"],
                   check=False)
    wait_for(lambda: dialog[0].getState().contains(pyatspi.STATE_ACTIVE), 5)
key("Return")
second = STICK.rstrip("/") + "B"
image = "/tmp/" + os.path.basename(second) + ".img"
loop = plug_stick(second, image)
try:
    copied = wait_for(lambda: any(n.name.startswith(WORDS["drive"] + second + "/") and
                                  n.name.endswith(WORDS["complete"]) for n in walk(window)), 90)
    check(bool(copied), "a stick plugged in during Fast Copy is copied without a key")
finally:
    key("F8")
    unplug_stick(second, loop)
    os.remove(image)
sys.exit(1 if failures else 0)
